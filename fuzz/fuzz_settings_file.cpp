// The settings file reader on any bytes: the sections and keys, the number and hex-list
// values of every option, and the save's writing: what a save writes, read back and
// written again, gives the same bytes.
#include "FuzzInput.h"

#include "settings/IniDocument.h"
#include "settings/IniValues.h"
#include "settings/OptionTable.h"

using namespace quor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniDocument doc = IniDocument::parse(bytes);

    for (const OptionSpec &option : options()) {
        const std::optional<QString> value = doc.value(option.section, option.key);
        if (!value)
            continue;
        (void)IniValues::parseInteger(*value);
        (void)IniValues::fromHexStrict(*value);
        const QStringList lines = IniValues::decodeList(*value);
        for (const QString &line : lines)
            QUOR_FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    }

    const QByteArray written = doc.serialize();
    const IniDocument reread = IniDocument::parse(written);
    QUOR_FUZZ_CHECK(reread.serialize() == written);
    return 0;
}
