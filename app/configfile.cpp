#include "app/configfile.h"

#include "app/inicodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

int openNonBlocking(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The lock by which the writers of one configuration folder, in every process, take turns: a save
// holds it alone from its reading of the file to the replacing of it, an import while it replaces
// the file, an export shared while it reads it, and removeStaleScratchCopies removes only while it
// holds it alone, so the scratch copy of a save under way is never taken for what a save ended
// midway left behind. It is a lock on the folder itself (flock), so a process that ends, however it
// ends, lets go of it. The writers run on the GUI thread and another process may hold the lock as
// long as it likes (stopped, or a tool that took it): none waits for it without a bound.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock (LOCK_EX alone, LOCK_SH shared), waiting at most `waitMs` while another holds
    // it; false when another held it all that time. Where the folder cannot be locked (a file
    // system without flock) it is true all the same, holding nothing: the write goes on as it
    // always did there, only the removal of scratch copies is left out.
    bool take(int operation, int waitMs)
    {
        if (m_fd < 0)
            return true;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (::flock(m_fd, operation | LOCK_NB) == 0) {
                m_held = true;
                return true;
            }
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return true;
            if (waited.elapsed() >= waitMs)
                return false;
            // Tried again every millisecond: a holder saving again and again leaves it free only
            // for moments between its saves.
            ::usleep(1000);
        }
    }
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// Removes the scratch copies beside `file` (and what Qt's writer made of them) that are older than
// STALE_SCRATCH_COPY_AGE_S. The caller holds the folder lock alone: no save that takes the lock is
// under way, but one of a writer that takes none may be, and its scratch copy is young.
void removeOldScratchCopies(const QFileInfo& file)
{
    const QRegularExpression scratch(QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName())
                                                                         + QStringLiteral(R"(\.edit-[A-Za-z0-9]{6}(\.lock|\.rmlock|\.[A-Za-z0-9]{6})?)")));
    const QDir dir = file.absoluteDir();
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!scratch.match(name).hasMatch())
            continue;
        const QByteArray native = QFile::encodeName(dir.filePath(name));
        struct stat st;
        // A time ahead of this clock (another workstation's) is young.
        if (::lstat(native.constData(), &st) == 0 && now.tv_sec - st.st_mtim.tv_sec >= STALE_SCRATCH_COPY_AGE_S)
            ::unlink(native.constData());
    }
}

// Files of the application's own (the configuration, a scratch copy of it) are read up to this
// size: saves make it grow, and a save or an export must not fail because a file that was
// imported at nearly MAX_CONFIG_FILE_SIZE grew a little since.
constexpr qint64 kOwnFileLimit = 16 * MAX_CONFIG_FILE_SIZE;

// The whole content of a regular file of at most `limit` bytes. The type is known before anything
// is opened, and checked again on the open descriptor, so a FIFO, a device or a socket is never
// read, not even one swapped in between. A regular file that reports no size (such as those under
// /proc) is taken as empty without reading it; one that grows while it is read is refused.
bool readRegularFile(const QString& path, QByteArray* content, qint64 limit = MAX_CONFIG_FILE_SIZE)
{
    content->clear();
    if (!isRegularFile(path))
        return false;
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= limit;
    if (ok && st.st_size > 0) {
        // One byte more than the file had tells one that grew while being read.
        QByteArray data(int(st.st_size + 1), Qt::Uninitialized);
        qint64 total = 0;
        while (total < data.size()) {
            const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        ok = ok && total <= st.st_size;
        if (ok) {
            data.truncate(int(total));
            *content = data;
        }
    }
    ::close(fd);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// How the import reads a candidate file.
//
// The import must decide on what QSettings would find in the file, but QSettings cannot be asked:
// it unpacks "@Variant(…)" and its kin while it reads, trusting the counts inside. So the file is
// read here by the rules Qt 5.15's INI reader follows, as far as the decision needs them (the
// same logical lines, group lines, key names and value texts, every escape decoded), and nothing
// is unpacked. tst_configfile compares the outcome with QSettings on every file it imports, and
// the configuration fuzz targets do so on every input.

namespace ini {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// One logical line of the text: [begin, end), and where its first "=" outside quotes stands.
struct Line
{
    int begin = 0;
    int end = 0;
    int equals = -1; // none
};

// Cuts a stretch of the text into logical lines:
// - blanks and line ends between lines belong to none, and a line that starts with ";" is a
//   comment, skipped up to its line end;
// - a line ends at a line end, or at a ";" (the comment that follows is skipped as above);
// - inside double quotes neither ends it, so a quoted value may span several lines;
// - a backslash takes the character after it along (a CR LF or LF CR pair counts as one), so
//   an escaped quote, ";" or line end opens, ends or splits nothing.
class LineCutter
{
public:
    LineCutter(const QByteArray& text, int from, int to) : m_text(text.constData()), m_pos(from), m_end(to) {}

    // Where the last line ended.
    int position() const { return m_pos; }

    bool next(Line* line)
    {
        skipBetweenLines();
        if (m_pos >= m_end)
            return false;
        line->begin = m_pos;
        line->equals = -1;
        bool quoted = false;
        while (m_pos < m_end) {
            const char c = m_text[m_pos];
            if (!quoted && (isLineEnd(c) || c == ';'))
                break;
            if (c == '\\') {
                skipEscape();
                continue;
            }
            if (c == '"')
                quoted = !quoted;
            else if (c == '=' && !quoted && line->equals < 0)
                line->equals = m_pos;
            ++m_pos;
        }
        line->end = m_pos;
        return true;
    }

private:
    void skipBetweenLines()
    {
        for (;;) {
            while (m_pos < m_end && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos])))
                ++m_pos;
            if (m_pos >= m_end || m_text[m_pos] != ';')
                return;
            while (m_pos < m_end && !isLineEnd(m_text[m_pos]))
                ++m_pos;
        }
    }

    void skipEscape()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_end)
            return;
        const char taken = m_text[m_pos++];
        if (m_pos < m_end && isLineEnd(taken) && isLineEnd(m_text[m_pos]) && m_text[m_pos] != taken)
            ++m_pos;
    }

    const char* m_text;
    int m_pos;
    int m_end;
};

// A key or group name as QSettings keys it: "\" stands for "/", "%XX" and "%UXXXX" for the
// character with that hexadecimal code, and every other byte for its Latin-1 character. Qt reads
// the digits with QByteArray::toInt(…, 16), so they are read the same way here (it also takes a
// sign, "0x" and blanks around them: "%U 02F" is a "/"); where they are no number, or the name
// ends before them, the "%" stands for itself.
QString decodeName(const char* text, int begin, int end)
{
    QString name;
    int i = begin;
    while (i < end) {
        const char c = text[i];
        if (c == '\\') {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < end) {
            const bool wide = text[i + 1] == 'U';
            const int first = wide ? i + 2 : i + 1;
            const int digits = wide ? 4 : 2;
            bool ok = false;
            const int code = first + digits <= end ? QByteArray(text + first, digits).toInt(&ok, 16) : 0;
            if (ok) {
                name += QChar(ushort(code));
                i = first + digits;
                continue;
            }
        }
        name += QLatin1Char(c);
        ++i;
    }
    return name;
}

// The value of a key line (what follows its "=") as QSettings holds it: the items of a list where
// a "," outside quotes parts it, else one text.
// - Blanks at the start, after a "," and after a closing quote are dropped.
// - Double quotes are dropped; what they enclose keeps its blanks and its ",".
// - Escapes: \a \b \f \n \r \t \v \" \? \' \\ are those characters; \x followed by hexadecimal
//   digits and \ followed by octal digits are the character whose code they give (all the digits
//   that follow, of which the low 16 bits count); a backslash before a line end joins the lines;
//   before anything else it is dropped with that character.
// - The bytes between are decoded from UTF-8 one run at a time, as Qt's codec does (a byte order
//   mark at the start of a run is dropped).
// - An item without quotes loses its blanks at the end, back to the last escape.
class ValueDecoder
{
public:
    ValueDecoder(const char* text, int begin, int end) : m_text(text), m_pos(begin), m_end(end) {}

    QStringList items()
    {
        QStringList items;
        bool quoted = false;
        skipBlanks();
        while (m_pos < m_end) {
            const char c = m_text[m_pos];
            if (c == '\\') {
                ++m_pos;
                decodeEscape();
                m_kept = m_item.size();
            } else if (c == '"') {
                ++m_pos;
                quoted = !quoted;
                m_itemQuoted = true;
                if (!quoted) {
                    skipBlanks();
                    m_kept = m_item.size();
                }
            } else if (c == ',' && !quoted) {
                items.append(takeItem());
                ++m_pos;
                skipBlanks();
            } else {
                decodeRun();
            }
        }
        items.append(takeItem());
        return items;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_end && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    QString takeItem()
    {
        if (!m_itemQuoted) {
            int end = m_item.size();
            while (end > m_kept && (m_item.at(end - 1) == QLatin1Char(' ') || m_item.at(end - 1) == QLatin1Char('\t')))
                --end;
            m_item.truncate(end);
        }
        QString item = m_item;
        m_item.clear();
        m_itemQuoted = false;
        m_kept = 0;
        return item;
    }

    // What follows a backslash.
    void decodeEscape()
    {
        if (m_pos >= m_end)
            return;
        const char c = m_text[m_pos++];
        switch (c) {
        case 'a': m_item += QLatin1Char('\a'); break;
        case 'b': m_item += QLatin1Char('\b'); break;
        case 'f': m_item += QLatin1Char('\f'); break;
        case 'n': m_item += QLatin1Char('\n'); break;
        case 'r': m_item += QLatin1Char('\r'); break;
        case 't': m_item += QLatin1Char('\t'); break;
        case 'v': m_item += QLatin1Char('\v'); break;
        case '"':
        case '?':
        case '\'':
        case '\\':
            m_item += QLatin1Char(c);
            break;
        case 'x':
            if (m_pos < m_end && isHexDigit(m_text[m_pos]))
                appendCode(16);
            break;
        case '\n':
        case '\r':
            if (m_pos < m_end && isLineEnd(m_text[m_pos]) && m_text[m_pos] != c)
                ++m_pos;
            break;
        default:
            if (isOctalDigit(c)) {
                --m_pos;
                appendCode(8);
            }
            break;
        }
    }

    // The character whose code is given by the digits at m_pos, in `base` (16 or 8).
    void appendCode(unsigned base)
    {
        quint32 code = 0;
        while (m_pos < m_end) {
            const char c = m_text[m_pos];
            if (base == 16 ? !isHexDigit(c) : !isOctalDigit(c))
                break;
            const unsigned digit = c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
            code = code * base + digit; // wraps past 32 bits; only the low 16 count
            ++m_pos;
        }
        m_item += QChar(ushort(code));
    }

    // Plain bytes up to the next backslash, quote or ",".
    void decodeRun()
    {
        static QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
        int end = m_pos + 1;
        while (end < m_end && m_text[end] != '\\' && m_text[end] != '"' && m_text[end] != ',')
            ++end;
        m_item += utf8->toUnicode(m_text + m_pos, end - m_pos);
        m_pos = end;
    }

    const char* m_text;
    int m_pos;
    int m_end;
    QString m_item;
    bool m_itemQuoted = false; // the item had a quote: its blanks stay
    int m_kept = 0;            // what of the item no trailing blank is taken from
};

// An item Qt unpacks instead of taking it as a text: one that starts with a single "@"
// ("@Variant(", "@ByteArray(", "@Rect(", ...). Qt writes a text that starts with "@" as "@@".
bool isTypedItem(const QString& item)
{
    return item.startsWith(QLatin1Char('@')) && !item.startsWith(QLatin1String("@@"));
}

// A UTF-16 unit that is half of a character beyond the BMP, without its other half.
bool hasLoneSurrogate(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// What reading a configuration text finds.
struct Findings
{
    bool readable = true;      // Qt reads it without a format error
    bool typedValue = false;   // a value or list item Qt would not read back as the text it wrote
    bool unwritableName = false; // a group or key name holds a "/", or a group name is empty
    bool unwritableText = false; // a value holds half a character (see hasLoneSurrogate)
    int keys = 0;              // key lines
    QSet<QString> groups;      // the groups that hold keys, as QSettings::childGroups() lists them
    QSet<QString> groupLines;  // the names of the group lines ("[General]" aside)
    QHash<QString, QStringList> values; // the items of the keys asked for

    // Beside "Normal", which every configuration has.
    int deviceGroups() const { return groups.size() - int(groups.contains(QStringLiteral("Normal"))); }
    int deviceGroupLines() const { return groupLines.size() - int(groupLines.contains(QStringLiteral("Normal"))); }
    bool overBounds() const
    {
        return keys > MAX_CONFIG_KEYS || deviceGroups() > MAX_CONFIG_GROUPS || deviceGroupLines() > MAX_CONFIG_GROUPS;
    }
    // What the import refuses, whatever follows.
    bool refused() const { return !readable || typedValue || unwritableName || unwritableText || overBounds(); }
};

// Reads the text as Qt does: it first finds the group lines, which cut the text into stretches,
// and then reads each stretch as the key lines of the group named above it (the stretch before
// the first group line holds keys of no group). With `stopAtRefusal` it stops as soon as the
// findings refuse the text (Findings::refused), so a refused file is not read to its end. The
// items of the keys in `wanted` ("group/key") are kept in Findings::values.
Findings read(const QByteArray& text, bool stopAtRefusal, const QHash<QString, QString>& wanted = {})
{
    Findings found;
    const char* data = text.constData();
    const int size = text.size();

    struct Stretch
    {
        bool inGroup; // false before the first group line and after "[General]"
        QString group;
        int begin;
        int end;
    };
    QVector<Stretch> stretches;
    Stretch current { false, QString(), 0, size };

    // A group line starts with "[". Its name stands between the "[" and the first "]" of the
    // line, blanks around it dropped, escapes decoded as in a key; a line without "]" is a format
    // error, the rest of the line its name. "[General]" (in any case) stands for no group, and
    // "[%General]" for the group "General".
    // Qt looks for group lines past a byte order mark at the start, but reads the first stretch
    // from the start of the text, mark included: "\xEF\xBB\xBF[AA]" is a format error to it (the
    // mark alone is a line without "=").
    const bool marked = text.startsWith("\xEF\xBB\xBF");
    LineCutter lines(text, marked ? 3 : 0, size);
    Line line;
    while (lines.next(&line)) {
        if (data[line.begin] != '[')
            continue;
        current.end = line.begin;
        stretches.append(current);
        const char* close = static_cast<const char*>(std::memchr(data + line.begin, ']', size_t(line.end - line.begin)));
        found.readable = found.readable && close;
        const int nameEnd = close ? int(close - data) : line.end;
        const QByteArray name = text.mid(line.begin + 1, nameEnd - line.begin - 1).trimmed();
        current = { true, QString(), lines.position(), size };
        if (name.compare("general", Qt::CaseInsensitive) == 0)
            current.inGroup = false;
        else if (name.compare("%general", Qt::CaseInsensitive) == 0)
            current.group = QString::fromLatin1(name.mid(1));
        else
            current.group = decodeName(name.constData(), 0, name.size());
        if (current.inGroup) {
            found.groupLines.insert(current.group);
            found.unwritableName = found.unwritableName || current.group.isEmpty()
                || current.group.contains(QLatin1Char('/'));
        }
        if (stopAtRefusal && found.refused())
            return found;
    }
    stretches.append(current);

    // A key line is "name = value"; blanks before the "=" are not part of the name. Any other line
    // is a format error.
    for (const Stretch& stretch : qAsConst(stretches)) {
        LineCutter keyLines(text, stretch.begin, stretch.end);
        while (keyLines.next(&line)) {
            if (line.equals < 0) {
                found.readable = false;
            } else {
                int nameEnd = line.equals;
                while (nameEnd > line.begin && isBlank(data[nameEnd - 1]))
                    --nameEnd;
                const QString name = decodeName(data, line.begin, nameEnd);
                ++found.keys;
                found.unwritableName = found.unwritableName || name.contains(QLatin1Char('/'));
                const QString key = stretch.inGroup ? stretch.group + QLatin1Char('/') + name : name;
                const int slash = key.indexOf(QLatin1Char('/'));
                if (slash >= 0)
                    found.groups.insert(key.left(slash));
                // Qt unpacks an item that starts with a single "@" ("@Variant(", "@ByteArray(",
                // "@Rect(", ...), trusting the counts inside; it writes a text that starts with
                // "@" as "@@", and one holding a NUL character as "@String(".
                const QStringList items = ValueDecoder(data, line.equals + 1, line.end).items();
                for (const QString& item : items) {
                    if (isTypedItem(item) || item.contains(QChar(0)))
                        found.typedValue = true;
                    found.unwritableText = found.unwritableText || hasLoneSurrogate(item);
                }
                if (wanted.contains(key))
                    found.values.insert(key, items);
            }
            if (stopAtRefusal && found.refused())
                return found;
        }
    }
    return found;
}

} // namespace ini

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(const QByteArray& content)
{
    const auto* p = reinterpret_cast<const uchar*>(content.constData());
    const int n = content.size();
    int i = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = code << 6 | (p[i + k] & 0x3F);
        }
        if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            return false;
        if (length == 4 && (code < 0x10000 || code > 0x10FFFF))
            return false;
        i += length;
    }
    return true;
}

// True when `content`, written by Qt's INI writer from settings that held `keys` keys, arrived
// whole and holds every text of `texts` (by "group/key") as it was set. The writer gives every key
// one line and ends each with a line end, so a text cut short anywhere lacks a key or its last
// line end; and it reports no error where it cannot spell a character, so a text is read back as
// QSettings would read it: one item, and a leading "@" doubled (a single one would be unpacked).
bool readsBack(const QByteArray& content, int keys, const QHash<QString, QString>& texts)
{
    if (content.isEmpty())
        return keys == 0 && texts.isEmpty();
    if (!content.endsWith('\n'))
        return false;
    const ini::Findings found = ini::read(content, false, texts);
    if (!found.readable || found.keys != keys)
        return false;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QStringList items = found.values.value(it.key());
        if (items.size() != 1)
            return false;
        const QString& item = items.first();
        if (ini::isTypedItem(item) || (item.startsWith(QLatin1Char('@')) ? item.mid(1) : item) != it.value())
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

qint64 modifiedMsecs(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

} // namespace

bool writeReplacing(const QByteArray& content, const QString& to)
{
    const QFileInfo target(to);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    const QByteArray native = QFile::encodeName(target.absoluteFilePath());
    struct stat before;
    const bool existed = ::stat(native.constData(), &before) == 0;

    // Unbuffered, so that a full disk fails the write itself: a buffered write would fail only in
    // the flush inside commit(), which QSaveFile does not check before it renames.
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    struct stat written;
    if (!writeAll(file.handle(), content) || ::fsync(file.handle()) != 0 || ::fstat(file.handle(), &written) != 0
        || written.st_size != content.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    struct stat committed;
    if (::stat(native.constData(), &committed) != 0 || committed.st_size != content.size())
        return false;
    // The rename lasts only once the folder is on disk too; not every file system can say so.
    const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // QSettings keeps what it read of a file and reads it again only when its size or its
    // modification time in milliseconds changed: a new content of the old size, written within
    // the millisecond of an earlier one, would be taken for it by every later reader. Each file
    // written here gets a time later than the file it replaced and than any written before.
    static qint64 lastStamp = 0;
    qint64 stamp = modifiedMsecs(committed);
    const qint64 least = std::max(existed ? modifiedMsecs(before) + 1 : 0, lastStamp + 1);
    if (stamp < least) {
        stamp = least;
        const struct timespec times[2] = { { 0, UTIME_OMIT }, { time_t(stamp / 1000), long(stamp % 1000) * 1000000 } };
        ::utimensat(AT_FDCWD, native.constData(), times, 0);
    }
    lastStamp = stamp;
    return true;
}

bool isImportableConfiguration(const QByteArray& content)
{
    // An empty file is no configuration. The file is text in UTF-8, as the application writes
    // it: a NUL byte is no text (and hid what followed it from a search), and bytes that are no
    // UTF-8 would be read as replacement characters and written back so at the next save,
    // changing the names for good.
    if (content.isEmpty() || content.contains('\0') || !isUtf8(content))
        return false;
    const ini::Findings found = ini::read(content, true);
    // A line Qt cannot read is a file it reports broken, and what it skipped would be lost at
    // the next save.
    if (!found.readable)
        return false;
    // Qt would unpack the value, trusting the counts inside (a forged one aborted the application),
    // or write a text back in a typed form (a NUL character as "@String("), which the next read
    // would unpack.
    if (found.typedValue)
        return false;
    // QSettings cannot always write such a name back as it read it (a key that ends in "/" comes
    // back as an escaped "="; the keys of an empty group name, "[]", are written without a group
    // and meet the keys of no group), so a later save would change or lose it.
    if (found.unwritableName)
        return false;
    // Nor half a character: an escape spells one, but no UTF-8 writes it back.
    if (found.unwritableText)
        return false;
    // Every matrix keeps its names and presets in a group of its own: a file without any is no
    // configuration of this application.
    if (found.groups.isEmpty())
        return false;
    // Every save reads and writes the whole file: these bounds keep it quick (see their comments).
    return !found.overBounds();
}

QString configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("default.ini"));
}

std::unique_ptr<QSettings> openConfig(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec(iniCodec());
    return settings;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void removeStaleScratchCopies(const QString& path)
{
    const QFileInfo file(path);
    FolderLock folder(file.absolutePath());
    // Without waiting: a save under way removes them itself, and so does the next start or save.
    if (!folder.take(LOCK_EX, 0) || !folder.held())
        return;
    removeOldScratchCopies(file);
}

bool isRegularFile(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool openWithoutBlocking(const QString& path, QFile* file)
{
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool importConfigFile(const QString& sourcePath)
{
    if (sourcePath.isEmpty())
        return false;
    if (samePath(sourcePath, configFilePath()))
        return isRegularFile(sourcePath);
    QByteArray content;
    if (!readRegularFile(sourcePath, &content))
        return false;
    // Qt's reader takes the groups and keys of a file that starts with a byte order mark, but
    // reads the mark as a line of its own that it cannot read: the rest is the configuration.
    if (content.startsWith(kByteOrderMark))
        content.remove(0, kByteOrderMark.size());
    if (!isImportableConfiguration(content))
        return false;
    // Replaced between the reading and the replacing of a save of another process, the imported
    // file would be replaced by that save's content: the import takes its turn like a save.
    const QString folderPath = QFileInfo(configFilePath()).absolutePath();
    if (!QDir().mkpath(folderPath))
        return false;
    FolderLock folder(folderPath);
    if (!folder.take(LOCK_EX, CONFIG_LOCK_WAIT_MS))
        return false;
    return writeReplacing(content, configFilePath());
}

bool exportConfigFile(const QString& targetPath)
{
    if (targetPath.isEmpty())
        return false;
    if (samePath(targetPath, configFilePath()))
        return isRegularFile(targetPath);
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile())
        return false;
    QByteArray content;
    {
        FolderLock folder(QFileInfo(configFilePath()).absolutePath());
        if (!folder.take(LOCK_SH, CONFIG_LOCK_WAIT_MS) || !readRegularFile(configFilePath(), &content, kOwnFileLimit))
            return false;
    }
    return writeReplacing(content, targetPath);
}

// ---------------------------------------------------------------------------------------------
// CConfigFile

namespace {

const QString kNormalGroup = QStringLiteral("Normal");
constexpr int kMaxCountedNumber = 144; // routing keys from data_144 on do not count

// The names are stored as one ";"-terminated list, so a ";" inside a name would split it at the
// next load and shift every later name: store it as the full-width "；" instead.
QString storedName(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char(';'), QChar(0xFF1B));
    return out;
}

QString namesKey(MATRIX_IS_IO io)
{
    return io == MATRIX_OUTPUT ? QStringLiteral("outChannelName") : QStringLiteral("inChannelName");
}

} // namespace

CConfigFile::CConfigFile(const QString& path) : m_path(path) {}

void CConfigFile::Change::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    const QString group = m_settings.group();
    m_texts.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value.toString());
}

bool CConfigFile::edit(const std::function<bool(Change&)>& change) const
{
    const QFileInfo file(m_path);
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    // Held alone until the new content is in place (see the class comment).
    FolderLock folder(file.absolutePath());
    if (!folder.take(LOCK_EX, CONFIG_LOCK_WAIT_MS))
        return false;
    if (folder.held())
        removeOldScratchCopies(file);
    QByteArray old;
    if (file.exists() && !readRegularFile(m_path, &old, kOwnFileLimit))
        return false;

    // Qt's writer makes the new content in a scratch copy beside the file, where it cannot harm
    // the file itself: it may report no error and still leave that copy cut short (its last
    // buffered write fails unseen on a full disk), so the copy is checked whole before it is used.
    QTemporaryFile scratch(file.absoluteFilePath() + QStringLiteral(".edit-XXXXXX"));
    if (!scratch.open() || scratch.write(old) != old.size() || !scratch.flush())
        return false;
    int keys = 0;
    QHash<QString, QString> texts;
    {
        const auto settings = openConfig(scratch.fileName());
        Change edits(*settings);
        if (!change(edits))
            return false;
        resetIniCodec();
        settings->sync();
        // A format error only tells that the old text had a line Qt could not read; the new
        // text, all Qt's own, is checked below. An access error is a failed write.
        if (settings->status() == QSettings::AccessError)
            return false;
        keys = settings->allKeys().size();
        texts = edits.texts();
    }
    // Read from the bytes, not through QSettings: it would hand out what it holds of the scratch
    // copy since it wrote it, not what the copy holds.
    QByteArray content;
    if (!readRegularFile(scratch.fileName(), &content, kOwnFileLimit) || !readsBack(content, keys, texts))
        return false;
    return writeReplacing(content, m_path);
}

void CConfigFile::writeDevice(Change& change, const Device& device)
{
    change.setValue(QStringLiteral("matrixIp"), device.ip);
    change.setValue(QStringLiteral("matrixPort"), int(device.port));
    change.setValue(QStringLiteral("matrixAlias"), device.modelName);
    // The names' save gave the model as its decimal text, the preset save as a number: an INI
    // file holds both as the same digits, so either writes the bytes it always wrote.
    change.setValue(QStringLiteral("matrixType"), device.model);
}

QString CConfigFile::groupName(const QString& ip, const QString& mac, const QString& name)
{
    QString group = name.isEmpty() ? mac.trimmed() : name;
    // Without a group the names and presets of a device would be thrown away: one that reports
    // no MAC keeps them under its address.
    if (group.isEmpty())
        group = ip.trimmed();
    // QSettings reads "/" and "\" as group separators: a forged name must not reach into
    // another device's group.
    group.replace(QLatin1Char('/'), QLatin1Char('_'));
    group.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return group;
}

QString CConfigFile::defaultChannelName(MATRIX_IS_IO io, int index)
{
    return (io == MATRIX_OUTPUT ? QStringLiteral("输出%1") : QStringLiteral("输入%1")).arg(index + 1);
}

QString CConfigFile::channelNamesText(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += storedName(name) + QLatin1Char(';');
    return text;
}

QStringList CConfigFile::channelNames(const QString& group, MATRIX_IS_IO io) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    QStringList parts = config->value(namesKey(io)).toString().split(QLatin1Char(';'), Qt::KeepEmptyParts);
    config->endGroup();
    // The part after the last ";" is not a name.
    parts.removeLast();
    return parts;
}

bool CConfigFile::saveChannelNames(const QString& group, const Device& device, const QString& inNames,
                                   const QString& outNames) const
{
    return edit([&](Change& change) {
        change.beginGroup(kNormalGroup);
        change.setValue(QStringLiteral("confPath"), QString());
        change.endGroup();

        change.beginGroup(group);
        writeDevice(change, device);
        change.setValue(namesKey(MATRIX_INPUT), inNames);
        change.setValue(namesKey(MATRIX_OUTPUT), outNames);
        change.endGroup();
        return true;
    });
}

QString CConfigFile::routingText(const int values[], int count)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text += QStringLiteral("%1 ").arg(values[k]);
    return text;
}

int CConfigFile::presetNumber(const QString& key, const QLatin1String& prefix)
{
    if (!key.startsWith(prefix))
        return -1;
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok, 10);
    return ok ? n : -1;
}

int CConfigFile::newPresetNumber(const QStringList& keys)
{
    int maxN = 0;
    for (const QString& key : keys) {
        const int n = presetNumber(key, QLatin1String("data_"));
        if (n >= 0 && n < kMaxCountedNumber)
            maxN = qMax(maxN, n);
    }
    // A number is taken under any spelling: "name_05" is listed as preset 5.
    bool held[MAX_PRESET_NUMBER + 1] = {};
    for (const QString& key : keys) {
        int n = presetNumber(key, QLatin1String("name_"));
        if (n < 0)
            n = presetNumber(key, QLatin1String("data_"));
        if (n >= 1 && n <= MAX_PRESET_NUMBER)
            held[n] = true;
    }
    const auto taken = [&held](int n) { return held[n]; };
    // Never overwrite a preset: step past a name or routing already stored under n.
    int n = maxN + 1;
    while (n <= MAX_PRESET_NUMBER && taken(n))
        ++n;
    if (n <= MAX_PRESET_NUMBER)
        return n;
    for (n = 1; n <= MAX_PRESET_NUMBER; ++n)
        if (!taken(n))
            return n;
    return -1;
}

int CConfigFile::newPresetNumber(const QString& group) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    const int n = newPresetNumber(config->childKeys());
    config->endGroup();
    return n;
}

QStringList CConfigFile::presetNames(const QString& group) const
{
    QStringList names;
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    for (const QString& key : config->childKeys())
        if (key.startsWith(QLatin1String("name_")))
            names << config->value(key).toString();
    config->endGroup();
    return names;
}

QList<CConfigFile::Preset> CConfigFile::listedPresets(const QString& group) const
{
    QList<Preset> presets;
    bool listed[MAX_PRESET_NUMBER] = {};
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    QStringList keys = config->childKeys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : qAsConst(keys)) {
        const int number = presetNumber(key, QLatin1String("name_"));
        if (number < 1 || number > MAX_PRESET_NUMBER || listed[number - 1])
            continue;
        listed[number - 1] = true;
        presets.append({ number, key.mid(5), config->value(key).toString() });
    }
    config->endGroup();
    return presets;
}

QString CConfigFile::presetRouting(const QString& group, int number) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    return config->value(QStringLiteral("data_%1").arg(number)).toString();
}

bool CConfigFile::renamePreset(const QString& group, int number, const QString& name) const
{
    return edit([&](Change& change) {
        change.beginGroup(group);
        const auto leave = qScopeGuard([&change] { change.endGroup(); });
        for (const QString& key : change.childKeys()) {
            const int n = presetNumber(key, QLatin1String("name_"));
            if (n > 0 && n == number) {
                change.setValue(key, name);
                return true;
            }
        }
        return false;
    });
}

int CConfigFile::savePreset(const QString& group, const Device& device, bool isNew, int number, const QString& name,
                            const int route[], int portCount) const
{
    int n = number;
    bool full = false;
    const bool stored = edit([&](Change& change) {
        change.beginGroup(group);
        const auto leave = qScopeGuard([&change] { change.endGroup(); });
        int count = portCount;
        if (isNew) {
            n = newPresetNumber(change.childKeys());
            full = n < 0;
            if (full)
                return false; // presets 1 to 100 are all taken; one stored above them would never be listed
            count = MATRIX_MAX_PORTS;
        }
        writeDevice(change, device);
        change.setValue(QStringLiteral("name_%1").arg(n), name);
        change.setValue(QStringLiteral("data_%1").arg(n), routingText(route, count));
        return true;
    });
    return stored ? n : full ? PRESETS_FULL : NOT_WRITTEN;
}

QString CConfigFile::previewAddress(const QString& group) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    const QString ip = config->value(QStringLiteral("ipviewIp")).toString();
    config->endGroup();
    return ip;
}

bool CConfigFile::setPreviewAddress(const QString& group, const QString& ip) const
{
    // Every play of the preview stores its address: the same address again needs no write.
    {
        const auto config = openConfig(m_path);
        const QString key = group + QStringLiteral("/ipviewIp");
        if (config->contains(key) && config->value(key).toString() == ip)
            return true;
    }
    return edit([&](Change& change) {
        change.beginGroup(group);
        change.setValue(QStringLiteral("ipviewIp"), ip);
        change.endGroup();
        return true;
    });
}
