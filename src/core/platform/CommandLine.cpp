/*
 * Uses the wide Windows command line when it parses, freeing the system's array, and otherwise
 * falls back to argv decoded as local 8-bit text.
 */
#include "CommandLine.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList args;
#ifdef _WIN32
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            args << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        return args;
    }
#endif
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}
