#pragma once

#include <QStringList>

// Texts as Korean readers order them: ASCII (digits, then Latin letters
// without regard to case) before Hangul, Hangul syllables in dictionary
// order, syllables that only the extended Korean code page holds (갂, 똠, 햏)
// in their places. The server's latin1 collation orders their CP949 bytes
// otherwise, so each test that enters them checks the client's order.
namespace KoreanOrderTexts {

inline const QStringList &inOrder()
{
    static const QStringList texts = {
        "123 수학", "ABC 영어", "abd 사전",     "가나다", "가나다라", "각",     "갂", "강",
        "나무",     "똠양꿍",   "아주 긴 제목", "책 002", "책 003",   "책 004", "햏", "힣",
    };
    return texts;
}

// The same texts in the order a test enters them (7 shares no factor with
// their count, so every text comes once).
inline QStringList shuffled()
{
    const QStringList &texts = inOrder();
    QStringList out;
    for (int i = 0; i < texts.size(); ++i)
        out << texts.at((i * 7 + 3) % texts.size());
    return out;
}

} // namespace KoreanOrderTexts
