#pragma once

#include <QByteArray>
#include <QString>

// The Korean ANSI code page (Unified Hangul Code, Windows code page 949).
// Every text the order database stores and every byte budget of the system
// is counted in this encoding, so all conversions go through here.
namespace Cp949 {

// Text to CP949 bytes. A character the code page cannot hold becomes "?";
// pass `ok` to learn whether that happened.
QByteArray encode(const QString &text, bool *ok = nullptr);

// CP949 bytes to text. Malformed bytes become U+FFFD.
QString decode(const QByteArray &bytes);
QString decode(const char *bytes, qsizetype length);

// True when every character of the text has a CP949 form.
bool canEncode(const QString &text);

// Bytes that one character (a Unicode code point) takes in CP949: 1 for ASCII,
// 2 for Hangul and other wide characters.
int charBytes(char32_t codePoint);

// Length of the text in CP949 bytes.
qsizetype byteLength(const QString &text);

} // namespace Cp949
