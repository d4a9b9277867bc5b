#include "PageTextRewriter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace quor {

namespace {

// Comparisons with literals that know their length.
template <size_t N> inline bool is(QStringView s, const char16_t (&literal)[N])
{
    return s.size() == qsizetype(N - 1)
        && std::memcmp(s.utf16(), literal, (N - 1) * sizeof(char16_t)) == 0;
}
inline bool same(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    if (n > 16)
        return std::memcmp(x, y, size_t(n) * sizeof(char16_t)) == 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}
// Four characters at a time; the high bits, which every character reaches, folded down
// into the low ones that pick a table's slot.
inline size_t hashOf(QStringView s)
{
    constexpr quint64 k = 0xff51afd7ed558ccdull;
    const char16_t *c = s.utf16();
    qsizetype n = s.size();
    quint64 h = 0x9e3779b97f4a7c15ull ^ quint64(n);
    for (; n >= 4; n -= 4, c += 4) {
        quint64 word;
        std::memcpy(&word, c, sizeof word);
        h = (h ^ word) * k;
    }
    quint64 word = 0;
    for (int i = 0; i < n; ++i)
        word |= quint64(c[i]) << (16 * i);
    h = (h ^ word) * k;
    h ^= h >> 32;
    return size_t(h ^ (h >> 17));
}
// Tag and attribute names: their length and three of their characters pick the slot
// (names that share them are told apart by comparison).
struct NameHash {
    size_t operator()(QStringView s) const
    {
        const qsizetype n = s.size();
        if (n == 0)
            return 0;
        const char16_t *c = s.utf16();
        const quint64 h
            = (quint64(n) | quint64(c[0]) << 16 | quint64(c[n - 1]) << 32 | quint64(c[n / 2]) << 48)
            * 0x9e3779b97f4a7c15ull;
        return size_t(h >> 32 ^ h >> 13);
    }
};
// Other keys (style values): every character counts.
struct TextHash {
    size_t operator()(QStringView s) const { return hashOf(s); }
};

bool among(QStringView name, std::initializer_list<const char16_t *> names)
{
    return std::any_of(names.begin(), names.end(),
        [name](const char16_t *n) { return same(name, QStringView(n)); });
}

// By the upper-case tag name, as the original engine's serializer knew them.
bool isOldVoid(QStringView tag)
{
    return among(tag,
        { u"AREA", u"BASE", u"BASEFONT", u"BGSOUND", u"BR", u"COL", u"EMBED", u"FRAME", u"HR",
            u"IMG", u"INPUT", u"ISINDEX", u"KEYGEN", u"LINK", u"META", u"PARAM", u"SOURCE",
            u"TRACK", u"WBR" });
}
bool isOldRaw(QStringView tag)
{
    return among(tag,
        { u"SCRIPT", u"STYLE", u"XMP", u"IFRAME", u"NOEMBED", u"NOFRAMES", u"NOSCRIPT",
            u"PLAINTEXT" });
}
// HTML elements that today's serializer writes without end tag and children.
bool isVoidToday(QStringView tag)
{
    return among(tag,
        { u"area", u"base", u"basefont", u"bgsound", u"br", u"col", u"embed", u"frame", u"hr",
            u"img", u"input", u"keygen", u"link", u"meta", u"param", u"source", u"track", u"wbr" });
}
// HTML elements whose text today's serializer writes unescaped.
bool isRawToday(QStringView tag)
{
    return among(tag,
        { u"script", u"style", u"xmp", u"iframe", u"noembed", u"noframes", u"plaintext",
            u"noscript" });
}
bool isBoolean(QStringView name)
{
    return among(name,
        { u"checked", u"selected", u"disabled", u"readonly", u"multiple", u"nowrap", u"noshade",
            u"compact", u"defer", u"nohref", u"ismap", u"declare", u"noresize", u"autofocus",
            u"required", u"async", u"open", u"novalidate", u"formnovalidate", u"autoplay",
            u"controls", u"loop", u"muted", u"default", u"reversed", u"hidden" });
}
// Attributes that today's engine reflects as properties but the original did not know.
bool isModern(QStringView name)
{
    return among(name,
        { u"role", u"slot", u"part", u"nonce", u"is", u"inert", u"loading", u"decoding", u"popover",
            u"autocapitalize", u"inputmode", u"enterkeyhint", u"fetchpriority", u"translate",
            u"itemscope", u"itemprop", u"itemtype", u"itemid", u"itemref" });
}
// Attributes the original knew on these elements that today's engine no longer reflects.
bool isOldKnown(QStringView name, QStringView tag)
{
    if (is(name, u"charset"))
        return is(tag, u"META");
    if (is(name, u"background"))
        return among(tag, { u"TABLE", u"TD", u"TH" });
    if (is(name, u"bordercolor"))
        return among(tag, { u"TABLE", u"TD", u"TH", u"TR" });
    if (is(name, u"height"))
        return among(tag, { u"TABLE", u"TR" });
    return false;
}

bool isBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
// A character of a value that a known attribute writes without quotes.
constexpr bool isPlainAscii(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == '.' || c == ':' || c == '-';
}
struct PlainTable {
    bool plain[128] {};
    constexpr PlainTable()
    {
        for (char16_t c = 0; c < 128; ++c)
            plain[c] = isPlainAscii(c);
    }
};
constexpr PlainTable kPlain;
inline bool isPlain(char16_t c)
{
    return c < 128 && kPlain.plain[c];
}
// What String.prototype.trim() takes away.
bool isScriptSpace(char16_t c)
{
    switch (c) {
    case 0x09:
    case 0x0a:
    case 0x0b:
    case 0x0c:
    case 0x0d:
    case 0x20:
    case 0xa0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202f:
    case 0x205f:
    case 0x3000:
    case 0xfeff:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}
QStringView scriptTrimmed(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isScriptSpace(s[from].unicode()))
        ++from;
    while (to > from && isScriptSpace(s[to - 1].unicode()))
        --to;
    return s.mid(from, to - from);
}

// A value a known attribute writes without quotes: not empty, only plain characters.
bool plain(QStringView value)
{
    return !value.isEmpty()
        && std::all_of(value.begin(), value.end(), [](QChar c) { return isPlain(c.unicode()); });
}
// An escaped value holds a double quote.
bool holdsQuot(QStringView value)
{
    const char16_t *c = value.utf16();
    const char16_t *const end = c + value.size();
    for (; end - c >= 6; ++c) {
        if (*c == u'&' && is(QStringView(c, 6), u"&quot;"))
            return true;
    }
    return false;
}

// The escaped form that today's serializer gives an attribute's value, back to the value.
QString unescapeAttribute(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'&') {
            const QStringView rest = v.mid(i);
            if (rest.startsWith(u"&amp;")) {
                out += u'&';
                i += 4;
                continue;
            }
            if (rest.startsWith(u"&quot;")) {
                out += u'"';
                i += 5;
                continue;
            }
            if (rest.startsWith(u"&nbsp;")) {
                out += QChar(0xa0);
                i += 5;
                continue;
            }
        }
        out += v[i];
    }
    return out;
}

// An attribute as the original wrote it, from its value.
QString attributeFromValue(const QString &name, const QString &value, bool known)
{
    if (known) {
        if (value.isEmpty() && isBoolean(name))
            return name;
        if (!value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
                return isPlain(c.unicode());
            }))
            return name + u'=' + value;
    }
    QString v = value;
    v.replace(u'&', QStringLiteral("&amp;")).replace(QChar(0xa0), QStringLiteral("&nbsp;"));
    if (!value.contains(u'"'))
        return name + QStringLiteral("=\"") + v + u'"';
    if (!value.contains(u'\''))
        return name + QStringLiteral("='") + v + u'\'';
    return name + QStringLiteral("=\"") + v.replace(u'"', QStringLiteral("&quot;")) + u'"';
}

// A table from names to values that is searched by views of the text.
template <typename T, typename Hash = NameHash> class ViewTable {
public:
    T *find(QStringView key)
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash()(key) & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (!slot.used)
                return nullptr;
            if (same(slot.key, key))
                return &slot.value;
        }
    }
    T &insert(QStringView key, T value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const size_t mask = m_slots.size() - 1;
        size_t i = Hash()(key) & mask;
        while (m_slots[i].used)
            i = (i + 1) & mask;
        m_slots[i] = Slot { key.toString(), std::move(value), true };
        ++m_count;
        return m_slots[i].value;
    }
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

private:
    struct Slot {
        QString key;
        T value {};
        bool used = false;
    };
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.clear();
        m_slots.resize(std::max<size_t>(16, old.size() * 2));
        m_count = 0;
        for (Slot &slot : old) {
            if (slot.used)
                insert(slot.key, std::move(slot.value));
        }
    }
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

struct KindInfo {
    QString upper; // the tag as the original wrote it
    bool learned = false;
    bool oldVoid = false;
    bool voidToday = false;
    bool oldRaw = false;
    bool rawToday = false;
    bool keepsWhitespace = false;
    QSet<QString> properties;
    // By attribute name: Known, and Boolean when it is also a boolean attribute's name.
    enum : char { Unknown = 0, Known = 1, Boolean = 2 };
    ViewTable<char> known;

    // Known, possibly with Boolean, or Unknown.
    char attribute(QStringView name)
    {
        if (const char *k = known.find(name))
            return *k;
        return learnAttribute(name);
    }
    Q_NEVER_INLINE char learnAttribute(QStringView name)
    {
        bool k;
        if (name.startsWith(u"data-") || name.startsWith(u"aria-") || isModern(name))
            k = false;
        else if (is(name, u"rel"))
            k = among(upper, { u"A", u"LINK", u"AREA" });
        else if (is(name, u"style") || isOldKnown(name, upper))
            k = true;
        else if (is(name, u"class"))
            k = properties.contains(QStringLiteral("classname"));
        else if (is(name, u"for"))
            k = properties.contains(QStringLiteral("htmlfor"));
        else if (is(name, u"char"))
            k = properties.contains(QStringLiteral("ch"));
        else if (is(name, u"charoff"))
            k = properties.contains(QStringLiteral("choff"));
        else
            k = properties.contains(name.toString().remove(u'-'));
        const char value = k ? char(Known | (isBoolean(name) ? Boolean : 0)) : char(Unknown);
        known.insert(name, value);
        return value;
    }
};

// The text being written, into a buffer that grows as needed. The buffer is one the
// rewriter keeps: when no copy of an earlier text still holds it, its memory is written
// again, so a copy of a large page touches no fresh pages.
class Writer {
public:
    Writer(QString &buffer, qsizetype capacity)
        : m_text(buffer)
    {
        if (!m_text.isDetached() || m_text.capacity() < capacity)
            m_text = QString(capacity, Qt::Uninitialized);
        else
            m_text.resize(m_text.capacity());
        m_w = begin();
        m_end = m_w + m_text.size();
    }
    void ensure(qsizetype n)
    {
        if (m_end - m_w < n) [[unlikely]]
            grow(n);
    }
    Q_NEVER_INLINE void grow(qsizetype n)
    {
        const qsizetype at = m_w - begin();
        m_text.resize(std::max(m_text.size() * 2, at + n));
        m_w = begin() + at;
        m_end = begin() + m_text.size();
    }
    void put(char16_t c)
    {
        ensure(1);
        *m_w++ = c;
    }
    void put(QStringView s)
    {
        ensure(s.size());
        std::memcpy(m_w, s.utf16(), size_t(s.size()) * sizeof(char16_t));
        m_w += s.size();
    }
    // Unchecked: after ensure().
    void raw(char16_t c) { *m_w++ = c; }
    qsizetype position() const
    {
        return m_w - reinterpret_cast<const char16_t *>(m_text.constData());
    }
    void rewind(qsizetype to) { m_w = begin() + to; }
    // The text, sharing the buffer.
    QString take()
    {
        m_text.resize(position());
        return m_text;
    }

private:
    char16_t *begin() { return reinterpret_cast<char16_t *>(m_text.data()); }
    QString &m_text;
    char16_t *m_w = nullptr;
    char16_t *m_end = nullptr;
};

QString styleKey(char ns, bool quirks, QStringView value)
{
    QString key;
    key.reserve(value.size() + 2);
    key += QLatin1Char(ns);
    key += quirks ? u'q' : u's';
    key += value;
    return key;
}

// What the markup alone tells of a kind; which attributes it knows is learned later.
std::unique_ptr<KindInfo> makeKind(char ns, QStringView tag)
{
    auto info = std::make_unique<KindInfo>();
    info->upper = tag.toString().toUpper();
    info->oldVoid = isOldVoid(info->upper);
    info->voidToday = ns == PageTextRewriter::Html && isVoidToday(tag);
    info->oldRaw = isOldRaw(info->upper);
    info->rawToday = ns == PageTextRewriter::Html && isRawToday(tag);
    info->keepsWhitespace = info->oldRaw || info->upper == u"PRE" || info->upper == u"TEXTAREA"
        || info->upper == u"LISTING";
    return info;
}

} // namespace

struct PageTextRewriter::State {
    ViewTable<std::unique_ptr<KindInfo>> kinds[4]; // by namespace, then tag
    ViewTable<std::unique_ptr<KindInfo>> &kindsOf(char ns)
    {
        return kinds[ns >= Html && ns <= Other ? ns - Html : Other - Html];
    }
    QHash<QString, QString> styles; // by styleKey, the style's text
    // The texts' buffers: the last text is usually still held (by the page driver) while
    // the next is written, so two take turns; the last one again when it is free.
    QString buffers[2];
    int last = 0;
    QString &freeBuffer()
    {
        if (!buffers[last].isDetached() || buffers[1 - last].isDetached())
            last = 1 - last;
        return buffers[last];
    }
};

PageTextRewriter::PageTextRewriter()
    : d(std::make_unique<State>())
{ }

PageTextRewriter::~PageTextRewriter() = default;

void PageTextRewriter::learnKind(const Kind &kind, const QStringList &propertyNames)
{
    auto &kinds = d->kindsOf(kind.ns);
    std::unique_ptr<KindInfo> *slot = kinds.find(kind.tag);
    if (!slot)
        slot = &kinds.insert(kind.tag, makeKind(kind.ns, kind.tag));
    KindInfo &info = **slot;
    info.learned = true;
    info.properties = QSet<QString>(propertyNames.begin(), propertyNames.end());
    info.known.clear();
}

void PageTextRewriter::learnStyle(const Style &style, const QString &cssText)
{
    d->styles.insert(styleKey(style.ns, style.quirks, style.value), styleText(cssText));
}

QString PageTextRewriter::styleText(const QString &css)
{
    QStringList out;
    const auto push = [&out](QStringView declaration) {
        const QStringView dec = scriptTrimmed(declaration);
        const qsizetype colon = dec.indexOf(u':');
        if (colon <= 0)
            return;
        const QStringView name = scriptTrimmed(dec.left(colon));
        out << (name.startsWith(u"--") ? name.toString() : name.toString().toUpper())
                + QStringLiteral(": ") + scriptTrimmed(dec.mid(colon + 1)).toString();
    };
    QChar quote;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar ch = css[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            depth = std::max(0, depth - 1);
        } else if (ch == u';' && depth == 0) {
            push(QStringView(css).mid(start, i - start));
            start = i + 1;
        }
    }
    push(QStringView(css).mid(start));
    return out.join(QStringLiteral("; "));
}

std::optional<QString> PageTextRewriter::rewrite(
    QStringView html, QStringView kinds, bool quirks, Missing *missing)
{
    const char16_t *p = html.utf16();
    const char16_t *const end = p + html.size();
    Writer out(d->freeBuffer(), html.size() + html.size() / 8 + 16);

    struct Open {
        KindInfo *kind;
        bool keep; // its text keeps its whitespace
        bool hidden; // its content is left out (a void element of the original)
    };
    std::vector<Open> open;
    open.reserve(64);
    int hidden = 0; // open elements whose content is left out
    qsizetype nextKind = 0;
    bool complete = true;
    // The style attributes of this document, as written, by their escaped value: the
    // original took the first element's parsed form for every one with the same value.
    ViewTable<QString, TextHash> styles;
    QSet<QString> asked;

    const auto find = [](const char16_t *from, const char16_t *to, char16_t c) {
        while (from < to && *from != c)
            ++from;
        return from;
    };

    const auto writeText = [&](const char16_t *from, const char16_t *to) {
        if (hidden > 0 || open.empty() || from == to)
            return;
        const Open &parent = open.back();
        if (parent.kind->rawToday) {
            out.put(QStringView(from, to - from));
        } else if (parent.kind->oldRaw) {
            out.put(unescapeAttribute(QStringView(from, to - from))
                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                        .replace(QStringLiteral("&gt;"), QStringLiteral(">")));
        } else if (parent.keep) {
            out.put(QStringView(from, to - from));
        } else {
            // No text of whitespace alone; each run of whitespace one space.
            const qsizetype at = out.position();
            out.ensure(to - from);
            bool text = false;
            for (const char16_t *c = from; c < to;) {
                if (isBlank(*c)) {
                    out.raw(u' ');
                    while (c < to && isBlank(*c))
                        ++c;
                } else {
                    text = true;
                    out.raw(*c++);
                }
            }
            if (!text)
                out.rewind(at);
        }
    };

    while (p < end) {
        if (!open.empty() && open.back().kind->rawToday) {
            // Raw text, written as it is: up to the element's end tag.
            const QStringView tag(open.back().kind->upper);
            const char16_t *t = p;
            for (;; ++t) {
                t = find(t, end, u'<');
                if (end - t < tag.size() + 3) {
                    t = end;
                    break;
                }
                if (t[1] == u'/' && t[2 + tag.size()] == u'>'
                    && QStringView(t + 2, tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
                    break;
            }
            writeText(p, t);
            p = t;
            if (p == end)
                break;
        } else if (*p != u'<') {
            const char16_t *t = find(p, end, u'<');
            writeText(p, t);
            p = t;
            continue;
        }
        if (p + 1 < end && p[1] == u'/') { // an end tag
            const char16_t *gt = find(p, end, u'>');
            if (!open.empty()) {
                const Open element = open.back();
                open.pop_back();
                if (element.hidden) {
                    --hidden;
                } else if (hidden == 0) {
                    out.put(u"</");
                    out.put(element.kind->upper);
                    out.put(u'>');
                }
            }
            p = gt < end ? gt + 1 : end;
            continue;
        }
        if (end - p >= 4 && p[1] == u'!' && p[2] == u'-' && p[3] == u'-') { // a comment
            const qsizetype close = html.indexOf(u"-->", (p + 4) - html.utf16());
            const char16_t *stop = close < 0 ? end : html.utf16() + close + 3;
            if (hidden == 0)
                out.put(QStringView(p, stop - p));
            p = stop;
            continue;
        }
        if (p + 1 < end && p[1] == u'?') { // a processing instruction: the original left it out
            const char16_t *gt = find(p, end, u'>');
            p = gt < end ? gt + 1 : end;
            continue;
        }
        // A start tag: "<name" then ` name="value"` for each attribute, then ">".
        const char16_t *n = p + 1;
        const char16_t *q = n;
        while (q < end && *q != u' ' && *q != u'>')
            ++q;
        const QStringView tag(n, q - n);
        const char ns = nextKind < kinds.size() ? char(kinds[nextKind].unicode()) : char(Html);
        ++nextKind;
        KindInfo *kind;
        {
            auto &table = d->kindsOf(ns);
            std::unique_ptr<KindInfo> *slot = table.find(tag);
            if (!slot)
                slot = &table.insert(tag, makeKind(ns, tag));
            kind = slot->get();
            if (!kind->learned && hidden == 0) {
                complete = false;
                const QString key = QLatin1Char(ns) + tag.toString();
                if (!asked.contains(key)) {
                    asked.insert(key);
                    if (missing)
                        missing->kinds.push_back(Kind { ns, tag.toString() });
                }
            }
        }
        const bool write = hidden == 0 && kind->learned;
        if (write) {
            out.put(u'<');
            out.put(kind->upper);
        }
        while (q < end && *q == u' ') {
            const char16_t *a = q + 1;
            const char16_t *eq = a + 1 < end ? find(a + 1, end, u'=') : end;
            const QStringView name(a, eq - a);
            // `="`, the value up to the next `"` (today's serializer escapes those), `"`
            const char16_t *v = eq + 2 <= end ? eq + 2 : end;
            const char16_t *ve = find(v, end, u'"');
            const QStringView value(v, ve - v);
            q = ve < end ? ve + 1 : end;
            if (hidden > 0 || (!write && !is(name, u"style")))
                continue;
            if (is(name, u"style")) {
                QString *chunk = styles.find(value);
                if (!chunk) {
                    const QString raw = unescapeAttribute(value);
                    const auto known = d->styles.constFind(styleKey(ns, quirks, raw));
                    if (known == d->styles.constEnd()) {
                        complete = false;
                        if (missing && !asked.contains(styleKey(ns, quirks, raw))) {
                            asked.insert(styleKey(ns, quirks, raw));
                            missing->styles.push_back(Style { ns, quirks, raw });
                        }
                        continue;
                    }
                    chunk = &styles.insert(value,
                        known->isEmpty()
                            ? QString()
                            : u' ' + attributeFromValue(QStringLiteral("style"), *known, true));
                }
                if (write)
                    out.put(*chunk);
                continue;
            }
            const char facts = kind->attribute(name);
            const bool known = facts != KindInfo::Unknown;
            out.ensure(name.size() + value.size() + 4);
            out.raw(u' ');
            out.put(name);
            if (value.isEmpty() && (facts & KindInfo::Boolean))
                continue;
            if (known && plain(value)) {
                out.raw(u'=');
                out.put(value);
                continue;
            }
            const bool doubleQuote = holdsQuot(value);
            const bool singleQuote = doubleQuote && value.contains(u'\'');
            if (!doubleQuote || singleQuote) {
                out.put(u"=\"");
                out.put(value);
                out.put(u'"');
                continue;
            }
            out.put(u"='");
            out.ensure(value.size() + 1);
            for (const char16_t *c = v; c < ve;) {
                if (*c == u'&' && ve - c >= 6 && is(QStringView(c, 6), u"&quot;")) {
                    out.raw(u'"');
                    c += 6;
                } else {
                    out.raw(*c++);
                }
            }
            out.raw(u'\'');
        }
        p = q < end ? q + 1 : end; // past ">"
        if (write)
            out.put(u'>');
        if (kind->voidToday)
            continue; // no content, no end tag
        const bool keep = (!open.empty() && open.back().keep) || kind->keepsWhitespace;
        const bool hides = kind->oldVoid;
        open.push_back(Open { kind, keep, hides });
        if (hides)
            ++hidden;
    }
    if (!complete)
        return std::nullopt;
    return out.take();
}

} // namespace quor
