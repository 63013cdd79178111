#ifndef VIEWLAMPS_H
#define VIEWLAMPS_H

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>
#include <utility>

// Helpers shared by the data, state and rate views. Every text looked up by a
// value from the UPS or by the link state goes through textAt(), so that a
// value the tables do not cover shows nothing instead of reading past them.
namespace ViewLamps {

inline const QString Gray = QStringLiteral(":/image/gray.png");
inline const QString Green = QStringLiteral(":/image/green.png");
inline const QString Red = QStringLiteral(":/image/red.png");
inline const QString Yellow = QStringLiteral(":/image/yellow.png");
inline const QString GraySmall = QStringLiteral(":/image/gray_small.png");
inline const QString GreenSmall = QStringLiteral(":/image/green_small.png");
inline const QString RedSmall = QStringLiteral(":/image/red_small.png");
inline const QString YellowSmall = QStringLiteral(":/image/yellow_small.png");

// The dynamic property that holds the resource path a lamp shows.
inline const char* const LampProperty = "lamp";

template <int N> QString textAt(const QString (&table)[N], int index)
{
    return index >= 0 && index < N ? table[index] : QString();
}

// The parsers store 0 and 1; anything else in a status cell has no meaning
// the views could show.
inline bool isKnownStatus(int value)
{
    return value == 0 || value == 1;
}

// The value text of a status row for `value`; empty for a value other than 0 or 1.
template <typename Row> QString valueTextOf(const Row& row, int value)
{
    return isKnownStatus(value) ? textAt(row.valueText, value) : QString();
}

inline bool isKnownComState(int comState)
{
    return comState >= 0 && comState <= 4;
}

// What a field was last set from. The views refresh every second from a
// snapshot that mostly says what it said the second before; a field whose
// input is unchanged builds no text and touches no widget. Anything that sets
// the field another way forgets what it was set from, so that the next
// refresh sets it again.
template <typename T> class ShownFrom
{
public:
    // True, and `now` taken, when the field is to be set from `now`.
    bool changesTo(const T& now)
    {
        if (known && last == now)
            return false;
        last = now;
        known = true;
        return true;
    }
    void forget() { known = false; }

private:
    T last{};
    bool known = false;
};

// A reading as a field shows it: its value only while the UPS gives it.
struct ShownReading
{
    bool available = false;
    float value = 0;
    bool operator==(const ShownReading& other) const
    {
        return available == other.available && (!available || value == other.value);
    }
};

template <typename Cell> ShownReading shownReading(const Cell& cell)
{
    return {cell.isAvailable(), cell.value};
}

// The status cells as the fields drawn from them show them: each value with
// whether its reply is fresh.
template <typename Cell, std::size_t N> std::array<std::pair<bool, int>, N> shownStatuses(const Cell (&cells)[N])
{
    std::array<std::pair<bool, int>, N> shown;
    for (std::size_t k = 0; k < N; ++k)
        shown[k] = {cells[k].isKnown(), cells[k].value};
    return shown;
}

// A text field or label set to `text` unless it shows that now: a line edit
// set to its own text still deselects, resets its input method and moves its
// cursor.
template <typename Field> void setTextOnChange(Field* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

inline void setLamp(QLabel* lamp, const QString& path)
{
    // A picture set again would repaint the lamp and the panel behind it.
    if (lamp->property(LampProperty).toString() == path)
        return;
    lamp->setPixmap(QPixmap(path));
    lamp->setProperty(LampProperty, path);
}

} // namespace ViewLamps

#endif // VIEWLAMPS_H
