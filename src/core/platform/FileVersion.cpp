/*
 * Gives the program's version as four dotted numbers. On Windows it locates the running executable
 * and reads the fixed file-info block of its version resource. Elsewhere it uses a build-time
 * constant.
 */
#include "FileVersion.h"

#include "BuildVersion.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>

QString fileVersionText()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut short, so a truncated path yields empty text
    // rather than another file's version.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return fileVersionTextOf(QString::fromWCharArray(path, int(length)));
}

QString fileVersionTextOf(const QString &file)
{
    // The wide functions: a path with Hangul in it must not depend on the
    // system's code page.
    auto path = reinterpret_cast<LPCWSTR>(file.utf16());
    DWORD dummy = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &dummy);
    if (size == 0)
        return {};
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data()))
        return {};
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info)
        return {};
    // Each 32-bit half holds two 16-bit parts, high word first: MS 0x00010001 and LS 0x00010002
    // give 1.1.1.2.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
}

#else

QString fileVersionText()
{
    return QStringLiteral(FAXORDERS_VERSION_TEXT);
}

#endif
