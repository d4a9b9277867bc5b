/*
 * Tests an INI file held in memory: parsing bytes, looking values up, changing them and writing
 * the bytes back. parse() also notes the encoding, which serialize() uses again, so a file keeps
 * its form when it is saved. Lookups ignore case and surrounding spaces, and changes leave the
 * other keys and sections in place.
 */
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

// Lets the tests write plain line feeds while the parser gets CRLF line ends. The text must not
// contain CRLF already, as its carriage returns would be doubled.
QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// One document holds a line for each rule, so the order of its lines matters: `Before` must stay
// above the first header, and the first `Dup` and the first `Other` section must precede their
// repeats.
TEST(IniDocument, ReadingRules)
{
    const IniDocument doc = IniDocument::parse(crlf("Before=1\n"
                                                    "[]\n"
                                                    "  flagifinjury = 1  \n"
                                                    "; Quests=1\n"
                                                    "\n"
                                                    "Url=a=b=c\n"
                                                    "Dup=first\n"
                                                    "DUP=second\n"
                                                    "NoEquals\n"
                                                    "Empty=\n"
                                                    "[ Other ]\n"
                                                    "Key=other\n"
                                                    "[other]\n"
                                                    "Key=repeated section\n"));
    const struct {
        const char *section = nullptr;
        const char *key = nullptr;
        // nullopt means that there is no such key, which is different from a key with nothing
        // after its `=`.
        std::optional<QString> value;
    } cases[] = {
        { "", "FlagIfInjury", "1" }, // trimmed, case-insensitive key
        { "", "Quests", std::nullopt }, // comment
        { "", "Before", std::nullopt }, // line before the first header
        { "", "Url", "a=b=c" }, // split at the first "="
        { "", "dup", "first" }, // first occurrence counts
        { "", "NoEquals", std::nullopt }, // not a key
        { "", "Empty", "" },
        { "OTHER", "key", "other" }, // trimmed, case-insensitive section; first wins
        { "Missing", "Key", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(doc.value(QLatin1StringView(c.section), QLatin1StringView(c.key)), c.value)
            << c.section << "/" << c.key;
}

TEST(IniDocument, WritingReplacesInPlaceAppendsAndKeepsOtherSections)
{
    IniDocument doc = IniDocument::parse(crlf("; comment\n"
                                              "stray=1\n"
                                              "[Other]\n"
                                              "x=1\n"
                                              "loose line\n"
                                              "[]\n"
                                              "a=1\n"
                                              "delayforloadedurlto=5\n"
                                              "b=2\n"));
    // The value is the same as before, but the key takes the spelling of this call and keeps its
    // place between `a` and `b`.
    doc.setValue(u"", QStringLiteral("DelayForLoadedUrlTO"), QStringLiteral("5"));
    // A new key goes to the end of its section, and a new section, as in the next call, to the end
    // of the document.
    doc.setValue(u"", QStringLiteral("New"), QStringLiteral("n"));
    doc.setValue(u"Third", QStringLiteral("k"), QStringLiteral("v"));
    // The comment and the line above the first header are not written back, while the loose line
    // inside `Other` is. Each section is followed by an empty line.
    EXPECT_EQ(doc.serialize(),
        crlf("[Other]\n"
             "x=1\n"
             "loose line\n"
             "\n"
             "[]\n"
             "a=1\n"
             "DelayForLoadedUrlTO=5\n"
             "b=2\n"
             "New=n\n"
             "\n"
             "[Third]\n"
             "k=v\n"
             "\n"));
}

TEST(IniDocument, KeepsTheEncodingAndMarkOfTheFile)
{
    // Already in the form that serialize() writes, with CRLF and an empty line after the section;
    // otherwise the bytes could not be equal at the end.
    const QString text = QString::fromUtf8("[]\r\nName=Ёжик\r\n\r\n");
    const struct {
        IniValues::TextEncoding encoding;
        QByteArray mark;
    } cases[] = {
        { IniValues::TextEncoding::Cp1251, {} },
        { IniValues::TextEncoding::Utf8, "\xEF\xBB\xBF" },
        { IniValues::TextEncoding::Utf16LE, "\xFF\xFE" },
        { IniValues::TextEncoding::Utf16BE, "\xFE\xFF" },
    };
    for (const auto &c : cases) {
        const QByteArray bytes = IniValues::encodeText(text, c.encoding);
        ASSERT_TRUE(bytes.startsWith(c.mark));
        const IniDocument doc = IniDocument::parse(bytes);
        EXPECT_EQ(doc.encoding(), c.encoding);
        // The Cyrillic value shows that the bytes were decoded with the right encoding, not merely
        // carried through.
        EXPECT_EQ(doc.value(u"", u"name"), QString::fromUtf8("Ёжик"));
        EXPECT_EQ(doc.serialize(), bytes);
    }
    // Windows-1251 by default, without a mark.
    EXPECT_EQ(IniDocument::parse(QByteArray()).encoding(), IniValues::TextEncoding::Cp1251);
}

} // namespace
} // namespace quor
