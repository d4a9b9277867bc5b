// The scanning procedure on any text with any marker, separator (with or without the text
// it must follow), count and terminator.
#include "FuzzInput.h"

#include "reading/ScanValue.h"

using namespace quor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const int k = static_cast<std::int8_t>(in.byte());
    const QString separatorText = in.text();
    const QString precededBy = in.text();
    const QString terminatorText = in.text();
    const QString marker = in.text();
    const QString text = in.rest();

    const char16_t separatorChar = separatorText.isEmpty() ? u' ' : separatorText[0].unicode();
    const char16_t terminator = terminatorText.isEmpty() ? u'<' : terminatorText[0].unicode();
    const Separator separator
        = precededBy.isEmpty() ? Separator(separatorChar) : Separator(separatorChar, precededBy);

    const QString value = ScanValue(text, marker, separator, k, terminator);
    // A value is a piece of the text that stops before the terminator; a separator it
    // holds is its last character.
    QUOR_FUZZ_CHECK(value.isEmpty() || text.contains(value));
    QUOR_FUZZ_CHECK(!value.contains(QChar(terminator)));
    const qsizetype sep = value.indexOf(QChar(separatorChar));
    QUOR_FUZZ_CHECK(sep < 0 || !precededBy.isEmpty() || sep == value.size() - 1);
    return 0;
}
