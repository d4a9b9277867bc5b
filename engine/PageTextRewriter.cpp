#include "PageTextRewriter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quor {

namespace {

// Comparisons with literals that know their length; those of up to eight characters as
// one or two words each, without a call of memcmp.
template <size_t N> inline bool is(QStringView s, const char16_t (&literal)[N])
{
    constexpr size_t bytes = (N - 1) * sizeof(char16_t);
    if (s.size() != qsizetype(N - 1))
        return false;
    if constexpr (bytes >= 8 && bytes <= 16) {
        quint64 x0, x1, y0, y1;
        std::memcpy(&x0, s.utf16(), 8);
        std::memcpy(&x1, reinterpret_cast<const char *>(s.utf16()) + bytes - 8, 8);
        std::memcpy(&y0, literal, 8);
        std::memcpy(&y1, reinterpret_cast<const char *>(literal) + bytes - 8, 8);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    } else {
        return std::memcmp(s.utf16(), literal, bytes) == 0;
    }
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

// Searches of the markup, eight characters at a time (SSE2, which every amd64 has): most
// of what they look for is a few characters away, in the first block. The last few
// characters before `to`, and machines without SSE2, go one by one.
#ifdef __SSE2__
// The characters of a block that are c, two bits each.
inline unsigned blockEq(__m128i block, char16_t c)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, _mm_set1_epi16(short(c)))));
}
// Characters from lo to lo + span (unsigned), all lanes set.
inline __m128i inRange(__m128i block, char16_t lo, char16_t span)
{
    const __m128i off = _mm_sub_epi16(block, _mm_set1_epi16(short(lo)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(off, _mm_set1_epi16(short(span))), _mm_setzero_si128());
}
// The first character of a block that the mask holds. Not its index counted from the mask
// (std::countr_zero): the search's end would wait for the load and the count, and the
// next search starts there. As a branch per character, which is mostly foreseen, the
// machine goes on at once and checks later.
// `Bits`: of each character in the mask (2 for a mask from words of 16 bits, 1 from bytes).
template <int Bits = 2> Q_ALWAYS_INLINE const char16_t *hit(const char16_t *block, unsigned mask)
{
    if (mask & (1u << (0 * Bits)))
        return block;
    if (mask & (1u << (1 * Bits)))
        return block + 1;
    if (mask & (1u << (2 * Bits)))
        return block + 2;
    if (mask & (1u << (3 * Bits)))
        return block + 3;
    if (mask & (1u << (4 * Bits)))
        return block + 4;
    if (mask & (1u << (5 * Bits)))
        return block + 5;
    if (mask & (1u << (6 * Bits)))
        return block + 6;
    return block + 7;
}
inline __m128i load(const char16_t *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}
#endif

// The first c in from..to, or to.
Q_ALWAYS_INLINE const char16_t *findChar(const char16_t *from, const char16_t *to, char16_t c)
{
#ifdef __SSE2__
    for (; to - from >= 8; from += 8) {
        if (const unsigned m = blockEq(load(from), c))
            return hit(from, m);
    }
#endif
    while (from < to && *from != c)
        ++from;
    return from;
}
// The first a or b in from..to, or to.
Q_ALWAYS_INLINE const char16_t *findEither(
    const char16_t *from, const char16_t *to, char16_t a, char16_t b)
{
#ifdef __SSE2__
    for (; to - from >= 8; from += 8) {
        const __m128i block = load(from);
        if (const unsigned m = blockEq(block, a) | blockEq(block, b))
            return hit(from, m);
    }
#endif
    while (from < to && *from != a && *from != b)
        ++from;
    return from;
}
// The first '<' or blank in from..to, or to: where a text's run of characters ends.
Q_ALWAYS_INLINE const char16_t *findTextStop(const char16_t *from, const char16_t *to)
{
#ifdef __SSE2__
    for (; to - from >= 8; from += 8) {
        const __m128i block = load(from);
        const __m128i controls = _mm_andnot_si128(
            _mm_cmpeq_epi16(block, _mm_set1_epi16(0x0b)), inRange(block, 0x09, 4));
        if (const unsigned m
            = unsigned(_mm_movemask_epi8(controls)) | blockEq(block, u' ') | blockEq(block, u'<'))
            return hit(from, m);
    }
#endif
    while (from < to && *from != u'<' && !isBlank(*from))
        ++from;
    return from;
}
// A text in the markup, up to its '<', as one pass: where it ends, whether it has more
// than blanks and whether its blanks are single spaces only (then it is written as it
// is). False where the markup ends too soon for blocks (or without SSE2).
struct TextScan {
    const char16_t *stop = nullptr;
    bool visible = false; // not blanks alone
    bool collapses = false; // a blank other than a space, or two in a row
};
Q_ALWAYS_INLINE bool scanText(const char16_t *from, const char16_t *end, TextScan *scan)
{
#ifdef __SSE2__
    bool visible = false;
    bool collapses = false;
    // Sixteen characters at a time, as bytes, one bit each: those past 0xff become 0xff,
    // or 0 from 0x8000 on (signed), never '<'; a low one is looked at again anyway.
    for (const char16_t *c = from; end - c >= 16; c += 16) {
        const __m128i bytes = _mm_packus_epi16(load(c), load(c + 8));
        const unsigned lt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))));
        // Characters up to a space (the blanks among them).
        const unsigned low = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_subs_epu8(bytes, _mm_set1_epi8(' ')), _mm_setzero_si128())));
        // Those before the first '<' (all of them without one).
        const unsigned before = lt ? (lt & (0u - lt)) - 1 : 0xffffu;
        visible = visible || (~low & before) != 0;
        for (unsigned bits = low & before; bits != 0; bits &= bits - 1) {
            const char16_t *at = c + std::countr_zero(bits);
            if (!isBlank(*at))
                visible = true;
            else if (*at != u' ' || (at + 1 < end && isBlank(at[1])))
                collapses = true;
        }
        if (lt) {
            scan->stop = lt & 0xff ? hit<1>(c, lt) : hit<1>(c + 8, lt >> 8);
            scan->visible = visible;
            scan->collapses = collapses;
            return true;
        }
    }
#else
    Q_UNUSED(from);
    Q_UNUSED(end);
    Q_UNUSED(scan);
#endif
    return false;
}
// The first character in from..to that is not plain (isPlain), or to.
Q_ALWAYS_INLINE const char16_t *findNotPlain(const char16_t *from, const char16_t *to)
{
#ifdef __SSE2__
    for (; to - from >= 8; from += 8) {
        const __m128i block = load(from);
        const __m128i letters = inRange(_mm_or_si128(block, _mm_set1_epi16(0x20)), u'a', 25);
        const __m128i digitsColon = inRange(block, u'0', 10); // 0-9 and :
        const __m128i dashDot = inRange(block, u'-', 1);
        const __m128i underscore = _mm_cmpeq_epi16(block, _mm_set1_epi16(u'_'));
        const __m128i plainChars
            = _mm_or_si128(_mm_or_si128(letters, digitsColon), _mm_or_si128(dashDot, underscore));
        if (const unsigned m = ~unsigned(_mm_movemask_epi8(plainChars)) & 0xffffu)
            return hit(from, m);
    }
#endif
    while (from < to && isPlain(*from))
        ++from;
    return from;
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

// Copies of a few characters (most are names and values): two overlapping moves of a
// fixed size each, without the call of a memcpy.
template <size_t Bytes> Q_ALWAYS_INLINE void moveEnds(char *to, const char *from, size_t bytes)
{
    char first[Bytes];
    char last[Bytes];
    std::memcpy(first, from, Bytes);
    std::memcpy(last, from + bytes - Bytes, Bytes);
    std::memcpy(to, first, Bytes);
    std::memcpy(to + bytes - Bytes, last, Bytes);
}
Q_ALWAYS_INLINE void copyChars(char16_t *to, const char16_t *from, qsizetype n)
{
    const size_t bytes = size_t(n) * sizeof(char16_t);
    char *const t = reinterpret_cast<char *>(to);
    const char *const f = reinterpret_cast<const char *>(from);
    if (bytes > 64)
        std::memcpy(t, f, bytes);
    else if (bytes >= 32)
        moveEnds<32>(t, f, bytes);
    else if (bytes >= 16)
        moveEnds<16>(t, f, bytes);
    else if (bytes >= 8)
        moveEnds<8>(t, f, bytes);
    else if (bytes >= 4)
        moveEnds<4>(t, f, bytes);
    else if (bytes == 2)
        std::memcpy(t, f, 2);
}

// By a length of up to eight characters: the bits of two words of characters it covers.
struct KeepMasks {
    quint64 masks[9][2] {};
    constexpr KeepMasks()
    {
        for (int n = 0; n <= 8; ++n) {
            for (int c = 0; c < n; ++c)
                masks[n][c / 4] |= quint64(0xffff) << (16 * (c % 4));
        }
    }
};
constexpr KeepMasks kKeep;

// A name as a key of a table: its length and first eight characters (zero past its end),
// the whole of most names, so that a search compares words, not texts elsewhere.
struct NameKey {
    quint64 head = 0; // the first four characters
    quint64 next = 0; // the four after them
    qsizetype size = -1; // no name: a free slot

    static NameKey of(QStringView text)
    {
        char16_t first[8] {};
        std::memcpy(first, text.utf16(), size_t(std::min<qsizetype>(text.size(), 8)) * 2);
        return NameKey(first, text.size());
    }
    // Eight characters read at once, those past the name cleared: `text` lies in the
    // markup, which may be read up to `end`. (Each word is read on its own: a word read
    // back from a wider store would wait for the store.)
    Q_ALWAYS_INLINE static NameKey within(QStringView text, const char16_t *end)
    {
        if (end - text.utf16() < 8)
            return of(text);
        NameKey key(text.utf16(), text.size());
        const qsizetype n = std::min<qsizetype>(key.size, 8);
        key.head &= kKeep.masks[n][0];
        key.next &= kKeep.masks[n][1];
        return key;
    }
    NameKey() = default;
    Q_ALWAYS_INLINE NameKey(const char16_t *first, qsizetype length)
        : size(length)
    {
        std::memcpy(&head, first, sizeof head);
        std::memcpy(&next, first + 4, sizeof next);
    }
    bool operator==(const NameKey &) const = default;
    // Whether the key is the whole name.
    bool whole() const { return size <= 8; }
    Q_ALWAYS_INLINE size_t hash(QStringView text) const
    {
        if (!whole())
            return hashOf(text);
        quint64 h = (head * 0x9e3779b97f4a7c15ull) ^ (next * 0xff51afd7ed558ccdull) ^ quint64(size);
        h ^= h >> 32;
        return size_t(h ^ (h >> 17));
    }
};

// A table from names to values that is searched by views of the text.
template <typename T> class ViewTable {
public:
    T *find(QStringView text) { return find(text, NameKey::of(text)); }
    Q_ALWAYS_INLINE T *find(QStringView text, const char16_t *end)
    {
        return find(text, NameKey::within(text, end));
    }
    // `key`: the text's.
    Q_ALWAYS_INLINE T *find(QStringView text, const NameKey &key)
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = key.hash(text) & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            if (slot.key.size < 0)
                return nullptr;
            if (slot.key == key && (key.whole() || same(slot.text, text)))
                return &slot.value;
        }
    }
    T &insert(QStringView text, T value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const NameKey key = NameKey::of(text);
        size_t i = key.hash(text) & m_mask;
        while (m_slots[i].key.size >= 0)
            i = (i + 1) & m_mask;
        m_slots[i] = Slot { key, std::move(value), text.toString() };
        ++m_count;
        return m_slots[i].value;
    }
    void clear()
    {
        m_slots.clear();
        m_mask = 0;
        m_count = 0;
    }

private:
    struct Slot {
        NameKey key;
        T value {};
        QString text;
    };
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.clear();
        m_slots.resize(std::max<size_t>(16, old.size() * 2));
        m_mask = m_slots.size() - 1;
        m_count = 0;
        for (Slot &slot : old) {
            if (slot.key.size >= 0)
                insert(slot.text, std::move(slot.value));
        }
    }
    std::vector<Slot> m_slots;
    size_t m_mask = 0; // the slots' count less one
    size_t m_count = 0;
};

struct KindInfo {
    QString upper; // the tag as the original wrote it
    // "<TAG" and "</TAG>", written as a block each, when they fit (else their size is 0).
    struct Padded {
        char16_t text[16] {};
        qsizetype size = 0;
    };
    Padded startTag;
    Padded endTag;
    // What follows "</" in the markup of its end tag: the tag, then ">", as two words and
    // the bits of them that they cover (when they fit; else the size is 0).
    struct Closing {
        quint64 head = 0;
        quint64 next = 0;
        quint64 headMask = 0;
        quint64 nextMask = 0;
        qsizetype size = 0;
    };
    Closing closing;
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
    // The names last met at the first places of a start tag of this kind (two at each),
    // with what they are: the tags of a kind mostly name the same attributes in the same
    // order, and a name met again is known without a search, also where it ends.
    struct Recent {
        // The name and "=", as the markup holds them, and the bits of the words they cover.
        quint64 head = 0;
        quint64 next = 0;
        quint64 headMask = 0;
        quint64 nextMask = 0;
        qsizetype size = 0; // of the name; 0: none
        char facts = Unknown;
    };
    static constexpr int kPlaces = 4;
    Recent recent[kPlaces][2];

    // The attribute at place `at` of a start tag, `a` its start in the markup, which may
    // be read up to `end`, when it is one met there lately: the end of its name (the "="
    // after it) and what it is; else nullptr.
    Q_ALWAYS_INLINE const char16_t *metAgain(
        const char16_t *a, const char16_t *end, int at, char *facts) const
    {
        if (at >= kPlaces || end - a < 8)
            return nullptr;
        const NameKey here(a, 8);
        for (const Recent &last : recent[at]) {
            if ((here.head & last.headMask) == last.head && (here.next & last.nextMask) == last.next
                && last.size > 0) {
                *facts = last.facts;
                return a + last.size;
            }
        }
        return nullptr;
    }
    // Known, possibly with Boolean, or Unknown. `name` is the attribute at place `at` of
    // the start tag, in the markup, which may be read up to `end`.
    Q_ALWAYS_INLINE char attribute(QStringView name, const char16_t *end, int at)
    {
        const NameKey key = NameKey::within(name, end);
        const char *k = known.find(name, key);
        const char facts = k ? *k : learnAttribute(name);
        const qsizetype n = name.size();
        const char16_t *eq = name.utf16() + n;
        if (at < kPlaces && n > 0 && n < 8 && end - name.utf16() >= 8 && *eq == u'=') {
            Recent &last = recent[at][0];
            recent[at][1] = last;
            const NameKey withEq(name.utf16(), 8);
            last.headMask = kKeep.masks[n + 1][0];
            last.nextMask = kKeep.masks[n + 1][1];
            last.head = withEq.head & last.headMask;
            last.next = withEq.next & last.nextMask;
            last.size = n;
            last.facts = facts;
        }
        return facts;
    }
    void forget()
    {
        known.clear();
        std::fill(&recent[0][0], &recent[0][0] + kPlaces * 2, Recent {});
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
    Q_ALWAYS_INLINE void ensure(qsizetype n)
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
    Q_ALWAYS_INLINE void put(char16_t c)
    {
        ensure(1);
        *m_w++ = c;
    }
    Q_ALWAYS_INLINE void put(const char16_t *s, qsizetype n)
    {
        ensure(n);
        raw(s, n);
    }
    Q_ALWAYS_INLINE void put(QStringView s) { put(s.utf16(), s.size()); }
    // `n` characters of the markup at `s`, which may be read up to `end`. Where the markup
    // goes on past them, eight characters at a time: the last block may write beyond them
    // (into room ensured for it) and read beyond them (in the markup).
    Q_ALWAYS_INLINE void copy(const char16_t *s, qsizetype n, const char16_t *end)
    {
        ensure(n + 8);
#ifdef __SSE2__
        if (end - s >= n + 8) {
            for (qsizetype i = 0; i < n; i += 8)
                _mm_storeu_si128(reinterpret_cast<__m128i *>(m_w + i), load(s + i));
            m_w += n;
            return;
        }
#else
        Q_UNUSED(end);
#endif
        raw(s, n);
    }
    // The first n characters of a block, as one: the rest is written beyond them.
    template <size_t N> Q_ALWAYS_INLINE void putBlock(const char16_t (&block)[N], qsizetype n)
    {
        ensure(N);
        std::memcpy(m_w, block, sizeof block);
        m_w += n;
    }
    // Unchecked: after ensure().
    void raw(char16_t c)
    {
        *m_w++ = c;
    }
    Q_ALWAYS_INLINE void raw(const char16_t *s, qsizetype n)
    {
        copyChars(m_w, s, n);
        m_w += n;
    }
    qsizetype position() const
    {
        return m_w - reinterpret_cast<const char16_t *>(m_text.constData());
    }
    void rewind(qsizetype to)
    {
        m_w = begin() + to;
    }
    // What was written since `from`.
    QStringView text(qsizetype from) const
    {
        return QStringView(m_text.constData() + from, position() - from);
    }
    // The text, sharing the buffer.
    QString take()
    {
        m_text.resize(position());
        return m_text;
    }

private:
    char16_t *begin()
    {
        return reinterpret_cast<char16_t *>(m_text.data());
    }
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
    if (tag.size() + 1 <= 8) {
        const NameKey key = NameKey::of(tag.toString() + u'>');
        info->closing = KindInfo::Closing { key.head, key.next, kKeep.masks[key.size][0],
            kKeep.masks[key.size][1], key.size };
    }
    const qsizetype n = info->upper.size();
    if (n + 3 <= qsizetype(std::size(info->endTag.text))) {
        const auto pad = [&info, n](KindInfo::Padded &to, QStringView before, QStringView after) {
            std::memcpy(to.text, before.utf16(), size_t(before.size()) * 2);
            std::memcpy(to.text + before.size(), info->upper.utf16(), size_t(n) * 2);
            std::memcpy(to.text + before.size() + n, after.utf16(), size_t(after.size()) * 2);
            to.size = before.size() + n + after.size();
        };
        pad(info->startTag, u"<", u"");
        pad(info->endTag, u"</", u">");
    }
    return info;
}

// Start tags met before, with what was written for them: the same markup of a tag in the
// same namespace, while its kind's facts stay as they are, is written the same way. Most
// tags of a page repeat (the rows of a table), and those then cost a comparison; of most
// others the name is a memo's, and so is the kind. Whole tags only when written, with no
// style (whose text the first of a document's elements with that value decides) and of up
// to kChars characters, both ways.
class TagMemos {
public:
    static constexpr qsizetype kChars = 32;
    struct Memo {
        char16_t markup[kChars];
        char16_t past[kChars]; // 0xffff past the markup, 0 in it
        char16_t text[kChars];
        qsizetype markupSize = 0; // 0: not a whole tag's
        qsizetype textSize = 0;
        qsizetype nameEnd = 0; // where the name ends (' ' or '>'), up to 7
        unsigned name = 0; // the bits of '<', the name and what ends it in the first block
        int misses = 0; // in a row, of the whole tag where the name was the same
        KindInfo *kind = nullptr;
        char ns = 0; // 0: no memo
    };
    struct Match {
        Memo *slot = nullptr; // the memo where the tag's would be
        bool whole = false; // the tag is the memo's
        bool name = false; // its name is the memo's
    };

    // The memo of the start tag at `p` ('<'), in the markup that may be read up to `end`.
    Q_ALWAYS_INLINE Match find(const char16_t *p, const char16_t *end, char ns)
    {
#ifdef __SSE2__
        if (end - p < kChars)
            return {};
        Memo &memo = m_memos[slot(p)];
        if (memo.ns != ns)
            return { &memo, false, false };
        // Eight characters at a time; those past the memo's markup count as the same.
        const __m128i first = _mm_cmpeq_epi16(load(p), load(memo.markup));
        if ((unsigned(_mm_movemask_epi8(first)) & memo.name) != memo.name)
            return { &memo, false, false };
        if (memo.markupSize == 0)
            return { &memo, false, true };
        __m128i same = _mm_or_si128(first, load(memo.past));
        for (qsizetype i = 8; i < kChars; i += 8) {
            same = _mm_and_si128(same,
                _mm_or_si128(
                    _mm_cmpeq_epi16(load(p + i), load(memo.markup + i)), load(memo.past + i)));
        }
        return { &memo, _mm_movemask_epi8(same) == 0xffff, true };
#else
        Q_UNUSED(p);
        Q_UNUSED(end);
        Q_UNUSED(ns);
        return {};
#endif
    }
    // After a tag found so (`match`) and written another way: `markup` the tag's, in the
    // markup that may be read up to `end`, `nameEnd` where its name ends; `text` what was
    // written for it. Where the name was the memo's, the memo is mostly a row's tag like
    // it that differs in a value, no better than this one: it gives way after a few.
    Q_ALWAYS_INLINE void keep(const Match &match, QStringView markup, const char16_t *end,
        qsizetype nameEnd, QStringView text, bool whole, KindInfo *kind, char ns)
    {
        Memo *memo = match.slot;
        if (!memo || nameEnd > 7)
            return;
        if (match.name && ++memo->misses < 4)
            return;
        if (end - markup.utf16() < kChars)
            return;
        whole = whole && markup.size() <= kChars && text.size() <= kChars;
        std::memcpy(memo->markup, markup.utf16(), sizeof memo->markup);
        memo->markupSize = whole ? markup.size() : 0;
        if (whole) {
            copyChars(memo->text, text.utf16(), text.size());
            for (qsizetype i = 0; i < kChars; ++i)
                memo->past[i] = i < markup.size() ? 0 : 0xffff;
        }
        memo->textSize = text.size();
        memo->nameEnd = nameEnd;
        memo->name = (1u << (2 * nameEnd + 2)) - 1;
        memo->misses = 0;
        memo->kind = kind;
        memo->ns = ns;
    }
    void clear()
    {
        std::fill(std::begin(m_memos), std::end(m_memos), Memo {});
    }

private:
    // By the eight characters after '<': of the tag's name and attributes (or what follows
    // a short tag, which then has a memo for each).
    static size_t slot(const char16_t *p)
    {
        quint64 head, next;
        std::memcpy(&head, p + 1, sizeof head);
        std::memcpy(&next, p + 5, sizeof next);
        const quint64 h = (head * 0x9e3779b97f4a7c15ull) ^ (next * 0xff51afd7ed558ccdull);
        return size_t((h ^ (h >> 32)) >> 25) % kSlots;
    }
    static constexpr size_t kSlots = 128;
    Memo m_memos[kSlots] {};
};

} // namespace

struct PageTextRewriter::State {
    TagMemos tags;
    KindInfo outside; // of no element: no tag's, with no end tag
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
    info.forget();
    d->tags.clear();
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

    // What becomes of the text in an element, decided when it opens.
    enum Text : char {
        Raw, // today's raw text: written as it is, up to the element's end tag
        RawLeftOut, // the same, in content that is left out
        LeftOut, // in content that is left out, or outside of every element
        OldRaw, // raw text of the original only: unescaped
        Kept, // whitespace kept
        Collapsed, // no text of whitespace alone; each run of whitespace one space
    };
    struct Open {
        KindInfo *kind;
        Text text;
        bool keep; // its text keeps its whitespace
        bool hidden; // its content is left out (a void element of the original)
    };
    // Below the document's elements, one that stands for what is outside of them all.
    std::vector<Open> open;
    open.reserve(64);
    open.push_back(Open { &d->outside, LeftOut, false, false });
    int hidden = 0; // open elements whose content is left out
    Text text = LeftOut; // in the innermost open element
    qsizetype nextKind = 0;
    bool complete = true;
    // The style attributes of this document, as written, by their escaped value: the
    // original took the first element's parsed form for every one with the same value.
    ViewTable<QString> styles;
    QSet<QString> asked;

    while (p < end) {
        if (text <= RawLeftOut) {
            // Up to the element's end tag.
            const QStringView tag(open.back().kind->upper);
            const char16_t *t = p;
            for (;; ++t) {
                t = findChar(t, end, u'<');
                if (end - t < tag.size() + 3) {
                    t = end;
                    break;
                }
                if (t[1] == u'/' && t[2 + tag.size()] == u'>'
                    && QStringView(t + 2, tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
                    break;
            }
            if (text == Raw)
                out.copy(p, t - p, end);
            p = t;
            if (p == end)
                break;
        } else if (*p != u'<') {
            if (text == Collapsed) {
                // Mostly a text of single spaces between words, or of blanks alone (often
                // one character only).
                if (end - p >= 2 && p[1] == u'<') {
                    if (!isBlank(*p))
                        out.put(*p);
                    ++p;
                    continue;
                }
                TextScan scan;
                if (scanText(p, end, &scan) && !(scan.visible && scan.collapses)) {
                    if (scan.visible)
                        out.copy(p, scan.stop - p, end);
                    p = scan.stop;
                    continue;
                }
                // The text between blanks copied as it is, a space for each run of blanks.
                const qsizetype at = out.position();
                bool visible = false;
                for (;;) {
                    const char16_t *stop = findTextStop(p, end);
                    if (stop != p) {
                        visible = true;
                        out.copy(p, stop - p, end);
                    }
                    p = stop;
                    if (p == end || *p == u'<')
                        break;
                    out.put(u' ');
                    while (++p < end && isBlank(*p)) { }
                }
                if (!visible)
                    out.rewind(at);
                continue;
            }
            const char16_t *t = findChar(p, end, u'<');
            if (text == Kept)
                out.copy(p, t - p, end);
            else if (text == OldRaw)
                out.put(unescapeAttribute(QStringView(p, t - p))
                            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                            .replace(QStringLiteral("&gt;"), QStringLiteral(">")));
            p = t;
            continue;
        }
        const char16_t next = p + 1 < end ? p[1] : u'\0';
        if (next == u'/') { // an end tag
            // Mostly the innermost open element's: its end is known then.
            const char16_t *gt = nullptr;
            if (end - p >= 10) {
                const KindInfo::Closing &closing = open.back().kind->closing;
                const NameKey here(p + 2, 8);
                if ((here.head & closing.headMask) == closing.head
                    && (here.next & closing.nextMask) == closing.next && closing.size > 0)
                    gt = p + 2 + closing.size - 1;
            }
            if (!gt)
                gt = findChar(p, end, u'>');
            if (open.size() > 1) {
                const Open element = open.back();
                open.pop_back();
                text = open.back().text;
                if (element.hidden) {
                    --hidden;
                } else if (hidden == 0) {
                    if (element.kind->endTag.size > 0) {
                        out.putBlock(element.kind->endTag.text, element.kind->endTag.size);
                    } else {
                        out.put(u"</");
                        out.put(element.kind->upper);
                        out.put(u'>');
                    }
                }
            }
            p = gt < end ? gt + 1 : end;
            continue;
        }
        if (next == u'!' && end - p >= 4 && p[2] == u'-' && p[3] == u'-') { // a comment
            const qsizetype close = html.indexOf(u"-->", (p + 4) - html.utf16());
            const char16_t *stop = close < 0 ? end : html.utf16() + close + 3;
            if (hidden == 0)
                out.copy(p, stop - p, end);
            p = stop;
            continue;
        }
        if (next == u'?') { // a processing instruction: the original left it out
            const char16_t *gt = findChar(p, end, u'>');
            p = gt < end ? gt + 1 : end;
            continue;
        }
        // A start tag: "<name" then ` name="value"` for each attribute, then ">".
        const char ns = nextKind < kinds.size() ? char(kinds[nextKind].unicode()) : char(Html);
        ++nextKind;
        KindInfo *kind;
        const TagMemos::Match memo = hidden == 0 ? d->tags.find(p, end, ns) : TagMemos::Match {};
        if (memo.whole) {
            kind = memo.slot->kind;
            out.putBlock(memo.slot->text, memo.slot->textSize);
            p += memo.slot->markupSize;
            memo.slot->misses = 0;
        } else {
            const char16_t *const from = p;
            const qsizetype written = out.position();
            bool styled = false;
            const char16_t *n = p + 1;
            const char16_t *q = memo.name ? p + memo.slot->nameEnd : findEither(n, end, u' ', u'>');
            const QStringView tag(n, q - n);
            if (memo.name) {
                kind = memo.slot->kind;
            } else {
                auto &table = d->kindsOf(ns);
                std::unique_ptr<KindInfo> *slot = table.find(tag, end);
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
                if (kind->startTag.size > 0) {
                    out.putBlock(kind->startTag.text, kind->startTag.size);
                } else {
                    out.put(u'<');
                    out.put(kind->upper);
                }
            }
            for (int at = 0; q < end && *q == u' '; ++at) {
                const char16_t *a = q + 1;
                // The name, up to "=": known at once when it is one met at this place lately.
                char facts = KindInfo::Unknown;
                const char16_t *eq = write ? kind->metAgain(a, end, at, &facts) : nullptr;
                const bool met = eq != nullptr;
                if (!met)
                    eq = a + 1 < end ? findChar(a + 1, end, u'=') : end;
                const QStringView name(a, eq - a);
                // `="`, the value up to the next `"` (today's serializer escapes those), `"`.
                const char16_t *v = eq + 2 <= end ? eq + 2 : end;
                if (!met && (hidden > 0 || !write || is(name, u"style"))) {
                    const char16_t *ve = findChar(v, end, u'"');
                    const QStringView value(v, ve - v);
                    q = ve < end ? ve + 1 : end;
                    if (hidden > 0 || !is(name, u"style"))
                        continue;
                    styled = true;
                    QString *chunk = styles.find(value, end);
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
                if (!met)
                    facts = kind->attribute(name, end, at);
                const bool known = facts != KindInfo::Unknown;
                // The value's end, and what the value holds: a known attribute's value may be
                // plain (up to the first character that is not plain, from there on to the
                // quote); "&quot;" only where there is a "&".
                const char16_t *ve;
                bool plainValue = false;
                const char16_t *amp = nullptr; // the first "&"
                if (known && v < end && isPlain(*v)) {
                    ve = findNotPlain(v + 1, end);
                    plainValue = ve == end || *ve == u'"';
                } else {
                    ve = v;
                }
                if (ve < end && *ve != u'"') {
                    ve = findEither(ve, end, u'"', u'&');
                    if (ve < end && *ve == u'&') {
                        amp = ve;
                        ve = findChar(ve, end, u'"');
                    }
                }
                const QStringView value(v, ve - v);
                q = ve < end ? ve + 1 : end;
                // The markup is ` name="value"`, and so mostly is what is written, or the
                // start of it: copied as such where the markup holds all of it.
                const bool whole = eq + 1 < end && eq[1] == u'"' && ve < end;
                const char16_t *const start = a - 1; // the space
                if (value.isEmpty() && (facts & KindInfo::Boolean)) {
                    out.copy(start, eq - start, end); // ` name`
                    continue;
                }
                if (known && plainValue) {
                    if (eq < end) {
                        out.copy(start, eq + 1 - start, end); // ` name=`
                    } else {
                        out.copy(start, eq - start, end);
                        out.put(u'=');
                    }
                    out.copy(v, ve - v, end);
                    continue;
                }
                // The first "&quot;", if any.
                const char16_t *quot = amp;
                while (quot && !(ve - quot >= 6 && is(QStringView(quot, 6), u"&quot;"))) {
                    quot = findChar(quot + 1, ve, u'&');
                    if (quot == ve)
                        quot = nullptr;
                }
                if (!quot || findChar(v, ve, u'\'') < ve) {
                    if (whole) {
                        out.copy(start, q - start, end);
                    } else {
                        out.copy(start, eq - start, end);
                        out.put(u"=\"");
                        out.copy(v, ve - v, end);
                        out.put(u'"');
                    }
                    continue;
                }
                // Between single quotes, each "&quot;" a double quote again.
                out.copy(start, eq - start, end);
                out.put(u"='");
                out.copy(v, quot - v, end);
                out.put(u'"');
                for (const char16_t *c = quot + 6;;) {
                    const char16_t *entity = findChar(c, ve, u'&');
                    out.copy(c, entity - c, end);
                    if (entity == ve)
                        break;
                    if (ve - entity >= 6 && is(QStringView(entity, 6), u"&quot;")) {
                        out.put(u'"');
                        c = entity + 6;
                    } else {
                        out.put(u'&');
                        c = entity + 1;
                    }
                }
                out.put(u'\'');
            }
            p = q < end ? q + 1 : end; // past ">"
            if (write)
                out.put(u'>');
            if (write && q < end)
                d->tags.keep(memo, QStringView(from, p), end, tag.size() + 1, out.text(written),
                    !styled, kind, ns);
        }
        if (kind->voidToday)
            continue; // no content, no end tag
        const bool keep = open.back().keep || kind->keepsWhitespace;
        const bool hides = kind->oldVoid;
        if (hides)
            ++hidden;
        if (kind->rawToday)
            text = hidden > 0 ? RawLeftOut : Raw;
        else if (hidden > 0)
            text = LeftOut;
        else
            text = kind->oldRaw ? OldRaw : keep ? Kept : Collapsed;
        open.push_back(Open { kind, text, keep, hides });
    }
    if (!complete)
        return std::nullopt;
    return out.take();
}

} // namespace quor
