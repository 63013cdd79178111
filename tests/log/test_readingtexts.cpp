// Every text the reading table gives a user, looked up in the three
// catalogues as they stand in the source tree: a reading or a reply added
// without its translations fails here by its text, not on a user's screen.

#include "core/readingtable.h"
#include "log/logviews.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// A text counts as translated when translation is non-empty and type is empty; the test reports
// either shortfall.
struct Entry
{
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// A catalogue as (context, source) -> its translation.
QHash<QPair<QString, QString>, Entry> catalogue(const QString& file, QString* error)
{
    // If the file cannot be opened, the hash comes back empty and error is set, so the caller has
    // to check error before it looks anything up.
    QHash<QPair<QString, QString>, Entry> entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return entries;
    }
    QXmlStreamReader xml(&f);
    // Context and source carry over from one element to the next: a context name holds for the
    // messages after it, and a source for the translation that follows it.
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute is read before the text, because readElementText() moves the reader on
            // to the end tag, where the attributes are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A second message with the same context and source replaces the first.
            entries.insert({context, source}, Entry{xml.readElementText(), type});
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return entries;
}

struct Text
{
    const char* context;
    const char* source;
};

// N is deduced from the array, so a row added to a table is covered without a change here. One row
// is looked up in up to three contexts, and its unit only where the row says it is translated.
template <size_t N> void addReadingTexts(QList<Text>& texts, const ReadingRow (&rows)[N], const char* viewerContext)
{
    for (const ReadingRow& r : rows) {
        texts.append(Text{"MainWindow", r.caption});
        if (r.unitTranslated)
            texts.append(Text{"MainWindow", r.unit});
        texts.append(Text{"Smtp", r.reportHeader});
        texts.append(Text{viewerContext, r.logHeader});
    }
}

// What the readings and the missing replies show, in the contexts they are
// translated in.
QList<Text> tableTexts()
{
    QList<Text> texts;
    addReadingTexts(texts, SinglePhaseReadings, LogView::table(LogView::Kind::SinglePhaseReadings).context);
    addReadingTexts(texts, ThreePhaseReadings, LogView::table(LogView::Kind::ThreePhaseReadings).context);
    for (const MissingReplyRow& row : MissingReplyTexts)
        texts.append(Text{"MainWindow", row.what});
    return texts;
}

} // namespace

class TestReadingTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
};

void TestReadingTexts::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh.ts");
    QTest::newRow("Traditional Chinese") << QStringLiteral("zh_tw.ts");
    QTest::newRow("Japanese") << QStringLiteral("ja.ts");
}

void TestReadingTexts::everyTextIsTranslated()
{
    QFETCH(QString, file);
    QString error;
    const auto entries = catalogue(QStringLiteral(VANTREL_TRANSLATIONS_DIR "/") + file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The gaps are collected and reported together, so one run names them all instead of stopping
    // at the first.
    QStringList missing;
    for (const Text& t : tableTexts()) {
        const QString context = QString::fromLatin1(t.context);
        const QString source = QString::fromUtf8(t.source);
        const auto it = entries.constFind({context, source});
        // A text fails when it has no entry, when its translation is empty, or when it has a type:
        // a filled translation still marked unfinished is reported as "unfinished".
        if (it == entries.constEnd())
            missing << QStringLiteral("%1 \"%2\": not in the catalogue").arg(context, source);
        else if (it->translation.isEmpty() || !it->type.isEmpty())
            missing << QStringLiteral("%1 \"%2\": %3")
                           .arg(context, source, it->type.isEmpty() ? QStringLiteral("empty") : it->type);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("; "))));
}

QTEST_GUILESS_MAIN(TestReadingTexts)
#include "test_readingtexts.moc"
