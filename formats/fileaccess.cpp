#include "formats/fileaccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileaccess {

bool isRegularFile(const QString &path)
{
    // QFileInfo follows links; a pipe, socket or device is not a file to it.
    return QFileInfo(path).isFile();
}

namespace {

template <typename Bytes>
bool readWhole(const QString &path, qint64 maxBytes, Bytes &bytes, QString *cause)
{
    const auto fail = [&](const QString &why) {
        if (cause)
            *cause = QStringLiteral("cannot read %1: %2").arg(path, why);
        return false;
    };
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT ? QStringLiteral("no such file") : qt_error_string(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return fail(QStringLiteral("%1 bytes; at most %2 are read").arg(qint64(st.st_size)).arg(maxBytes));
    }
    bytes.resize(decltype(bytes.size())(st.st_size));
    // A file that grew since is read up to the size it had; one that shrank
    // ends early.
    qint64 done = 0;
    while (done < qint64(st.st_size)) {
        const ssize_t n = ::read(fd, reinterpret_cast<char *>(bytes.data()) + done, size_t(st.st_size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(qt_error_string(error));
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes.resize(decltype(bytes.size())(done));
    return true;
}

} // namespace

bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *cause)
{
    return readWhole(path, maxBytes, bytes, cause);
}

bool readRegularFile(const QString &path, qint64 maxBytes, std::vector<unsigned char> &bytes, QString *cause)
{
    return readWhole(path, maxBytes, bytes, cause);
}

bool openRegularFile(QFile &file, QString *cause)
{
    const QFileInfo info(file.fileName());
    if (!info.exists()) {
        *cause = QStringLiteral("cannot open %1: no such file").arg(file.fileName());
        return false;
    }
    if (!info.isFile()) {
        *cause = QStringLiteral("cannot open %1: not a regular file").arg(file.fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *cause = QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    if (file.isSequential()) {
        // Replaced by a pipe or device between the look and the opening.
        file.close();
        *cause = QStringLiteral("cannot open %1: not a regular file").arg(file.fileName());
        return false;
    }
    return true;
}

bool staysInItsFolder(const QString &path, QString *realPath)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (realPath)
        *realPath = real;
    if (real.isEmpty())
        return true;
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return real.startsWith(folder);
}

bool openFileBeside(QFile &file, QString *cause)
{
    QString real;
    if (!staysInItsFolder(file.fileName(), &real)) {
        *cause = QStringLiteral("cannot open %1: it is a link out of the model's folder (to %2)").arg(file.fileName(), real);
        return false;
    }
    return openRegularFile(file, cause);
}

bool keepOwnerOnly(const QString &path, bool create, QString *cause)
{
    const QByteArray name = QFile::encodeName(path);
    const auto fail = [&](const QString &why) {
        if (cause)
            *cause = QStringLiteral("cannot make %1 private: %2").arg(path, why);
        return false;
    };
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT)
            return fail(qt_error_string(errno));
        if (!create)
            return true;
        // Made with no more than the owner's rights from its first moment, so
        // that nothing written into it later is ever readable by others.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return fail(qt_error_string(errno));
        const bool narrowed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        const int error = errno;
        ::close(fd);
        return narrowed || fail(qt_error_string(error));
    }
    if (S_ISLNK(st.st_mode))
        return fail(QStringLiteral("it is a link; what it leads to is left as it is"));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("not a regular file"));
    if ((st.st_mode & 07777) == (S_IRUSR | S_IWUSR))
        return true;
    // Narrowed through a descriptor of the file that was looked at, never
    // through a link put in its place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno));
    const bool narrowed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const int error = errno;
    ::close(fd);
    return narrowed || fail(qt_error_string(error));
}

} // namespace fileaccess

OutputFile::OutputFile(const QString &temporaryPath, const QString &finalPath)
    : QFile(temporaryPath)
    , m_finalPath(finalPath)
{
}

namespace {

// The longest file name the file systems in use take, in bytes.
constexpr int NameLimit = 255;
constexpr int RandomLength = 6;

// What sets a temporary apart from any copy a person keeps beside the file
// (".name.backup" stays theirs).
const QLatin1String TemporaryMark(".tmp-");

QString randomPart()
{
    static const char Alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString part;
    for (int k = 0; k < RandomLength; ++k)
        part += QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(36)]);
    return part;
}

bool isTemporaryOf(const QString &entry, const QString &prefix)
{
    if (entry.size() != prefix.size() + RandomLength || !entry.startsWith(prefix))
        return false;
    for (int k = prefix.size(); k < entry.size(); ++k) {
        const QChar c = entry[k];
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    }
    return true;
}

// An export killed before its set was put in place leaves its temporaries;
// the next export of the same name removes them.
void removeStaleTemporaries(const QString &folder, const QString &prefix)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (isTemporaryOf(entry.fileName(), prefix) && (entry.isSymLink() || !entry.isDir()))
            QFile::remove(entry.filePath());
    }
}

} // namespace

QString OutputSet::temporaryPrefix(const QString &finalName)
{
    // Shortened where needed (at a character's boundary) so that the whole
    // stays within the limit any name that fits itself does.
    QString name = finalName;
    while (!name.isEmpty() && QFile::encodeName(name).size() > NameLimit - 1 - TemporaryMark.size() - RandomLength) {
        name.chop(1);
        if (!name.isEmpty() && QChar(name.back()).isHighSurrogate())
            name.chop(1);
    }
    return QLatin1Char('.') + name + TemporaryMark;
}

OutputSet::OutputSet() = default;

OutputSet::~OutputSet()
{
    cancel();
}

OutputFile *OutputSet::open(const QString &path, QString *cause, QFileDevice::Permissions permissions)
{
    const QFileInfo info(path);
    // A link is replaced, whatever it leads to; a folder is not.
    if (!info.isSymLink() && info.isDir()) {
        *cause = QStringLiteral("cannot write %1: it is a folder").arg(path);
        return nullptr;
    }
    // Written under a name of its own beside the final one (the same file
    // system, so that the rename into place is a rename and not a copy).
    const QString prefix = temporaryPrefix(info.fileName());
    removeStaleTemporaries(info.absolutePath(), prefix);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString temporary = info.absolutePath() + QLatin1Char('/') + prefix + randomPart();
        auto file = std::make_unique<OutputFile>(temporary, path);
        // Unbuffered: every write reaches the file at once, so its failure and
        // cause show at that write (the writers hand over large blocks anyway).
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // The file that is replaced keeps its permissions (a link's
            // target is not looked at), unless the caller names them.
            if (permissions != QFileDevice::Permissions())
                file->setPermissions(permissions);
            else if (info.isFile() && !info.isSymLink())
                file->setPermissions(info.permissions());
            m_files.push_back(std::move(file));
            return m_files.back().get();
        }
        if (!QFileInfo::exists(temporary)) {
            *cause = QStringLiteral("cannot write %1: %2").arg(path, file->errorString());
            return nullptr;
        }
    }
    *cause = QStringLiteral("cannot write %1: no free name beside it").arg(path);
    return nullptr;
}

bool OutputSet::write(OutputFile &file, const QByteArray &bytes, QString *cause)
{
    // A write that stops short (the disk filled up during it) reports no
    // error itself; writing the rest brings out the system's cause.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // The cause is read now: closing the file later forgets it.
            *cause = QStringLiteral("cannot write %1: %2").arg(file.finalPath(), file.errorString());
            return false;
        }
        done += n;
    }
    return true;
}

bool OutputSet::commit(QString *cause)
{
    // Every file reaches the disk whole before any is moved over an older
    // one: a full disk or a crash meanwhile leaves the earlier set as it was.
    for (const auto &file : m_files) {
        if (!file->flush() || ::fsync(file->handle()) != 0) {
            const QString why = file->error() != QFileDevice::NoError ? file->errorString() : qt_error_string(errno);
            *cause = QStringLiteral("cannot write %1: %2").arg(file->finalPath(), why);
            cancel();
            return false;
        }
    }
    for (const auto &file : m_files)
        file->close();
    // Then the renames, one right after the other. Three renames are not one
    // step: only a crash in the moment between them can leave a mixed set.
    bool ok = true;
    QSet<QString> folders;
    for (const auto &file : m_files) {
        if (ok && std::rename(QFile::encodeName(file->fileName()).constData(),
                              QFile::encodeName(file->finalPath()).constData()) != 0) {
            *cause = QStringLiteral("cannot write %1: %2").arg(file->finalPath(), qt_error_string(errno));
            ok = false;
        }
        if (ok)
            folders.insert(QFileInfo(file->finalPath()).absolutePath());
        else
            file->remove();
    }
    m_files.clear();
    // The renames themselves reach the disk with their folders.
    for (const QString &folder : qAsConst(folders)) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return ok;
}

bool OutputSet::isTemporaryName(const QString &entryName, const QString &finalName)
{
    return isTemporaryOf(entryName, temporaryPrefix(finalName));
}

void OutputSet::cancel()
{
    for (const auto &file : m_files) {
        file->close();
        file->remove();
    }
    m_files.clear();
}
