#pragma once

#include "IniValues.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quor {

// The settings file's contents while a load or a save runs: sections of key=value lines,
// read and written by the file's rules.
//
// Reading: every line is trimmed; empty lines, lines starting with ";" and lines before
// the first "[name]" header are skipped. Section names and keys compare without regard
// to case, and the first occurrence counts (a repeated section header opens a section
// that is kept but never looked up). Writing: every section in order, its header, its
// lines and one empty line, CR LF throughout, in the encoding the file was read in; text
// that Windows-1251 cannot hold makes it UTF-8 with its mark instead of losing characters.
class IniDocument {
public:
    static IniDocument parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // The value after the first "=" of the first line with this key, trimmed; nothing
    // when the section or the key is missing.
    std::optional<QString> value(QAnyStringView section, QAnyStringView key) const;

    // Replaces the first line with this key in its place (spelled as given here), or
    // adds the line at the end of the section; a missing section is added at the end.
    void setValue(QAnyStringView section, const QString &key, const QString &value);

    bool hasSection(QAnyStringView section) const;

    IniValues::TextEncoding encoding() const { return m_encoding; }
    void setEncoding(IniValues::TextEncoding encoding) { m_encoding = encoding; }

private:
    struct Line {
        QString key; // empty for a line without "=": it is kept verbatim in text
        QString value; // or the whole line
        bool isPair = true;
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    Section *findSection(QAnyStringView name);
    const Section *findSection(QAnyStringView name) const;

    std::vector<Section> m_sections;
    IniValues::TextEncoding m_encoding = IniValues::TextEncoding::Cp1251;
};

} // namespace quor
