#include "ui/base/wordbreaks.h"

#include <QList>

#include <vector>

namespace WordBreaks {

namespace {

const QChar ZeroWidthSpace(0x200B);

// Marks after which a new word begins: "、", "。", "，", "：", a closing
// bracket or quote, and their narrow forms.
bool endsWord(QChar c)
{
    switch (c.unicode()) {
    case ',':
    case '.':
    case ':':
    case ';':
    case '!':
    case '?':
    case ')':
    case 0x2019: // ’
    case 0x201D: // ”
    case 0x3001: // 、
    case 0x3002: // 。
    case 0x3009: // 〉
    case 0x300B: // 》
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x3011: // 】
    case 0xFF01: // ！
    case 0xFF09: // ）
    case 0xFF0C: // ，
    case 0xFF0F: // ／
    case 0xFF1A: // ：
    case 0xFF1B: // ；
    case 0xFF1F: // ？
        return true;
    default:
        return false;
    }
}

// Marks before which a new word begins: an opening bracket or quote.
bool beginsWord(QChar c)
{
    switch (c.unicode()) {
    case '(':
    case 0x2018: // ‘
    case 0x201C: // “
    case 0x3008: // 〈
    case 0x300A: // 《
    case 0x300C: // 「
    case 0x300E: // 『
    case 0x3010: // 【
    case 0xFF08: // （
        return true;
    default:
        return false;
    }
}

// The blank between a number or a Latin word and the Chinese or Japanese
// word it is written with, at `at`.
bool heldBlank(const QString& text, qsizetype at)
{
    if (at < 1 || at + 1 >= text.size() || text.at(at) != QLatin1Char(' '))
        return false;
    const QChar before = text.at(at - 1);
    return before.isLetterOrNumber() && !isCjk(before) && isCjk(text.at(at + 1));
}

enum class Kind
{
    Other,
    Han,
    Hiragana,
    Katakana
};

Kind kind(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
        return Kind::Han;
    case QChar::Script_Hiragana:
        return Kind::Hiragana;
    case QChar::Script_Katakana:
        return Kind::Katakana;
    default:
        // The long vowel mark is written in katakana words ("バッテリー").
        return c.unicode() == 0x30FC || c.unicode() == 0xFF70 ? Kind::Katakana : Kind::Other;
    }
}

// Where a Japanese word that does not fit a line may part: where the kana
// that end a word ("する", "ても", "の") meet the next word's kanji,
// katakana or Latin letters, and where katakana and kanji meet.
bool japaneseJoint(QChar before, QChar after)
{
    const Kind b = kind(before);
    const Kind a = kind(after);
    if (b == Kind::Hiragana)
        return a == Kind::Han || a == Kind::Katakana || (after.isLetterOrNumber() && !isCjk(after));
    return (b == Kind::Katakana && a == Kind::Han) || (b == Kind::Han && a == Kind::Katakana);
}

} // namespace

bool isCjk(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        // Full-width forms and CJK punctuation ("（", "、").
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    }
}

bool betweenWords(const QString& text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    if (before == QChar(WordJoiner) || after == QChar(WordJoiner))
        return false;
    if (before.isSpace())
        return !heldBlank(text, at - 1);
    if (before == ZeroWidthSpace || before == QLatin1Char('/') || before == QLatin1Char('-'))
        return true;
    return endsWord(before) || beginsWord(after);
}

QString held(const QString& text, const Fits& fits)
{
    const qsizetype n = text.size();
    // hold[i]: no line may begin at i. A blank that holds its neighbours
    // becomes one that does not break: Qt's line breaker parts a blank from
    // a joiner after it.
    std::vector<bool> hold(size_t(n) + 1, false);
    std::vector<bool> blankHeld(size_t(n), false);
    for (qsizetype i = 0; i < n; ++i) {
        blankHeld[i] = heldBlank(text, i);
        if (i == 0)
            continue;
        const QChar before = text.at(i - 1);
        const QChar c = text.at(i);
        if (before == QChar(WordJoiner) || c == QChar(WordJoiner) || c.isLowSurrogate() || before.isSpace() ||
            c.isSpace())
            continue;
        hold[i] = (isCjk(before) || isCjk(c)) && !betweenWords(text, i);
    }
    if (fits) {
        // The words: from one place a line may begin to the next.
        qsizetype start = 0;
        for (qsizetype end = 1; end <= n; ++end) {
            if (end < n && !betweenWords(text, end))
                continue;
            if (!fits(text.mid(start, end - start).trimmed())) {
                QList<qsizetype> parts{start};
                for (qsizetype i = start + 1; i < end; ++i) {
                    if (hold[i] && japaneseJoint(text.at(i - 1), text.at(i))) {
                        hold[i] = false;
                        parts.append(i);
                    }
                }
                parts.append(end);
                for (qsizetype p = 0; p + 1 < parts.size(); ++p) {
                    const qsizetype from = parts.at(p);
                    const qsizetype to = parts.at(p + 1);
                    if (fits(text.mid(from, to - from).trimmed()))
                        continue;
                    for (qsizetype i = from; i < to; ++i) {
                        hold[i + 1] = hold[i + 1] && i + 1 == to;
                        blankHeld[i] = false;
                    }
                }
            }
            start = end;
        }
    }
    QString out;
    out.reserve(n + n / 2);
    for (qsizetype i = 0; i < n; ++i) {
        if (hold[i])
            out += QChar(WordJoiner);
        out += blankHeld[i] ? QChar(QChar::Nbsp) : text.at(i);
    }
    return out;
}

QString withoutJoiners(QString text)
{
    return text.remove(QChar(WordJoiner)).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

} // namespace WordBreaks
