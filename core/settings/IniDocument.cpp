/*
 * Turns the settings bytes into ordered sections of lines and back, remembering the encoding it
 * found for the next write. Lookups and changes scan from the front and stop at the first match,
 * so later duplicates are kept and written out but have no effect. Comments and empty lines are
 * not stored, so a load followed by a save removes them.
 */
#include "IniDocument.h"

#include "Cp1251.h"

namespace quor {
namespace {

// Blanks as the file's rules mean them: spaces and control characters.
QStringView trimmed(QStringView text)
{
    // A text of blanks only moves `begin` up to `end` and gives an empty view. Characters above
    // the plain space, such as a no-break space, are kept.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QAnyStringView a, QAnyStringView b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    const QString text = IniValues::decodeText(bytes, &doc.m_encoding);
    Section *current = nullptr;
    for (const QString &raw : IniValues::splitLines(text)) {
        const QStringView line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            doc.m_sections.push_back({ trimmed(line.sliced(1, line.size() - 2)).toString(), {} });
            // Adding a section can move the others in memory, so the pointer is taken anew after
            // each push.
            current = &doc.m_sections.back();
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" splits the line: "a=b=c" is key "a" with value "b=c". A line without
        // one is stored whole in `key`.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            current->lines.push_back({ line.toString(), {}, false });
        else
            current->lines.push_back({ trimmed(line.first(eq)).toString(),
                trimmed(line.sliced(eq + 1)).toString(), true });
    }
    return doc;
}

QByteArray IniDocument::serialize() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[';
        text += section.name;
        text += u"]\r\n";
        for (const Line &line : section.lines) {
            text += line.key;
            if (line.isPair) {
                text += u'=';
                text += line.value;
            }
            text += u"\r\n";
        }
        text += u"\r\n";
    }
    // m_encoding is left unchanged by the fallback below, so each save decides again from the text
    // it has.
    const QByteArray bytes = IniValues::encodeText(text, m_encoding);
    // Windows-1251 cannot hold every character (an e-mail or a sound file's name typed
    // with one); rather than write "?" for it, the file is written in UTF-8 with its mark,
    // which every later load reads back.
    if (m_encoding == IniValues::TextEncoding::Cp1251 && Cp1251::decode(bytes) != text)
        return IniValues::encodeText(text, IniValues::TextEncoding::Utf8);
    return bytes;
}

std::optional<QString> IniDocument::value(QAnyStringView section, QAnyStringView key) const
{
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            // The isPair test keeps a bare line "Sound" from answering for the key "Sound";
            // setValue() makes the same test.
            if (line.isPair && sameName(line.key, key))
                return line.value;
        }
    }
    return std::nullopt;
}

void IniDocument::setValue(QAnyStringView section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back({ section.toString(), {} });
        s = &m_sections.back();
    }
    for (Line &line : s->lines) {
        if (line.isPair && sameName(line.key, key)) {
            line.key = key;
            line.value = value;
            return;
        }
    }
    s->lines.push_back({ key, value, true });
}

bool IniDocument::hasSection(QAnyStringView section) const
{
    return findSection(section) != nullptr;
}

IniDocument::Section *IniDocument::findSection(QAnyStringView name)
{
    for (Section &s : m_sections) {
        if (sameName(s.name, name))
            return &s;
    }
    return nullptr;
}

const IniDocument::Section *IniDocument::findSection(QAnyStringView name) const
{
    // Casting const away lets both overloads share one search. This holds only while the other
    // overload changes nothing.
    return const_cast<IniDocument *>(this)->findSection(name);
}

} // namespace quor
