#ifndef WORDBREAKS_H
#define WORDBREAKS_H

// Where a line of Chinese or Japanese may end. Qt's line breaker breaks
// them between any two of their characters, since they write a word
// without blanks, and so cuts words in two ("3 分钟后" as "3" / "分钟后",
// "ボタン" as "ボタ" / "ン"). Here a word of theirs ends only at a blank or a
// mark that ends a word ("、", "。", "，", "：", a closing bracket or quote)
// and begins at an opening bracket or quote; a number or a Latin word keeps
// the blank after it to the Chinese or Japanese word it is written with
// ("3 分钟", "OS を"). A word joiner (U+2060, drawn as nothing) between two
// characters holds them on one line, and such a blank becomes one that does
// not break (U+00A0). The printed logs' headers, the alarm
// pop-up and the wizard's pages all break their lines by these rules.

#include <QString>

#include <functional>

namespace WordBreaks {

inline constexpr char16_t WordJoiner = 0x2060;

// A character of Chinese or Japanese, or one of their full-width marks.
bool isCjk(QChar c);

// Whether a line may begin at `at` of `text` without cutting a word: after
// a blank or a mark that ends a word, or before one that begins a word.
// Joiners already in `text` hold their neighbours.
bool betweenWords(const QString& text, qsizetype at);

// Whether `word` fits a line of the room it is shown in.
using Fits = std::function<bool(const QString& word)>;

// `text` with word joiners, and blanks that do not break, where a line
// must not begin. Without `fits`
// every word is held whole, however long. With it, a word that does not fit
// a line may also part where Japanese passes from a word's kana ending to
// the next word ("経っても" / "コンピューターは", "該当する" / "ボタンを"; never
// inside "動作しています"), or between a katakana and a kanji word; a part
// that still does not fit is left to break where it must.
QString held(const QString& text, const Fits& fits = Fits());

// `text` as it was before held(): without its joiners, its blanks plain.
QString withoutJoiners(QString text);

} // namespace WordBreaks

#endif // WORDBREAKS_H
