#ifndef GOJOBZIP_H
#define GOJOBZIP_H

// The archive writer of the settings export: packs every file under a
// directory into one zip archive.
//
// The archive is built in memory, written to a new file beside its final
// name with every write checked, and takes that name only once it was
// written whole, so a failed export leaves a file already there as it was;
// it is readable by its owner only. A FIFO, device or socket under the
// directory, or a folder in a settings file's place, stops the export.
// Files are opened by their absolute paths: the process's working
// directory never changes.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Never packed, wherever it lies under the packed directory: the archive an
// export of db/ writes by default, which a user may have saved into db/.
inline constexpr char SkippedArchiveName[] = "db.zip";

// The files of db/ that the program itself reads: in their place a folder
// is no sub-folder to pack but a settings file that is missing.
bool isSettingsFileName(const QString& name);

class PackZip : public QObject
{
    Q_OBJECT

public:
    // `srcDir` is the directory to pack, `zipPath` the archive to write.
    PackZip(const QString& srcDir, const QString& zipPath);
    ~PackZip() override;

    // Builds the archive. False, with the reason in `error`, when no archive
    // was written (nothing to pack included); the file at `zipPath` is then
    // untouched.
    bool Init(QString* error = nullptr);

    // Appends the files under `dir` to fileList, recursively, sorted by
    // name without regard to case; hidden files, the archive itself and any
    // file named SkippedArchiveName are left out.
    void IndexDir(const QString& dir);

    QStringList files() const { return fileList; }
    // What was packed: entry names and contents, in order.
    QList<QPair<QString, QByteArray>> packedFiles() const { return packed; }

    // Run on the archive once it is written under its temporary name,
    // before it takes its own: false (with the reason) keeps it out.
    std::function<bool(const QString& archive, QString* error)> check;

signals:
    void Status(int percent);
    void ZipEnd(const QString& zipPath);
    void ZipError();

private:
    bool fail(QString* error, const QString& text);

    QStringList fileList; // absolute paths
    QString srcDir;       // ends in "/"
    QString targetDir;    // ends in "/"
    QString zipPath;
    QString zipName;
    QString problem; // the first file that cannot be packed
    QList<QPair<QString, QByteArray>> packed;
};

#endif // GOJOBZIP_H
