#ifndef GOJOBZIP_H
#define GOJOBZIP_H

// The archive writer of the settings export: packs every file under a
// directory into one zip archive.
//
// The archive is written to a temporary file beside its final name and
// takes that name only once it closed without error, so a failed export
// leaves a file already there as it was; it is readable by its owner only.
// Files are opened by their absolute paths: the process's working
// directory never changes.

#include <QObject>
#include <QString>
#include <QStringList>

// Never packed, wherever it lies under the packed directory: the archive an
// export of db/ writes by default, which a user may have saved into db/.
inline constexpr char SkippedArchiveName[] = "db.zip";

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
};

#endif // GOJOBZIP_H
