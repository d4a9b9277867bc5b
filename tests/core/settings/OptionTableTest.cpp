/*
 * Checks the table that ties each settings key to its section, control, value type, default and
 * field of the Settings record. One test walks all entries and holds them against each other and
 * against the lookup functions, one runs file values through the conversion to record values, and
 * one compares a new record with the expected defaults. The order of the entries matters: sections
 * are told by position, and a default may be taken only from an earlier entry.
 */
#include "settings/OptionTable.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quor {
namespace {

// The table is the single declaration every other part trusts: its entries must agree
// with the record's field types and with each other.
TEST(OptionTable, EntriesAreConsistent)
{
    const auto all = options();
    // The key index of the unnamed section, then the three addresses of "[Server]" and
    // the two keys of "[Notify]".
    ASSERT_EQ(all.size(), kIndexOptionCount + kSectionOptionCount);
    EXPECT_STREQ(all.front().key, "FlagIfInjury");
    EXPECT_STREQ(all[kIndexOptionCount - 1].key, "DelayStayPopupMsg");
    // The size check above keeps these positions valid. An entry added in the middle of a section
    // shifts the borders, so the counts must follow it.
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_STREQ(all[i].section,
            i < kIndexOptionCount ? "" : i < kIndexOptionCount + 3 ? "Server" : "Notify")
            << all[i].key;
    EXPECT_STREQ(all[kIndexOptionCount + 2].key, "Partner");

    // Keys are compared in lower case because the lookup ignores case: two keys that differ only
    // in case would be one key to it.
    QSet<QString> keys;
    QSet<QString> controls;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const OptionSpec &o = all[i];
        SCOPED_TRACE(o.key);
        EXPECT_FALSE(keys.contains(o.keyString().toLower()));
        EXPECT_FALSE(controls.contains(o.controlString()));
        keys.insert(o.keyString().toLower());
        controls.insert(o.controlString());
        // Addresses are compared, not contents: the lookup must return the entry of this very
        // table, which the order check on defaults below relies on.
        EXPECT_EQ(findOption(o.keyString().toUpper()), &o);
        EXPECT_EQ(findOptionByControl(o.controlString()), &o);

        // The member pointer held by the field must match the declared type. A monostate means
        // that the record has no field for the option; PatrolRegion is the one Int entry allowed
        // that.
        switch (o.type) {
        case OptionType::Bool:
            EXPECT_TRUE(std::holds_alternative<bool Settings::*>(o.field));
            EXPECT_EQ(o.kind, ControlKind::CheckBox);
            break;
        case OptionType::Int:
            EXPECT_TRUE(std::holds_alternative<qint32 Settings::*>(o.field)
                || (std::holds_alternative<std::monostate>(o.field)
                    && qstrcmp(o.key, "PatrolRegion") == 0));
            break;
        case OptionType::Int8:
            EXPECT_TRUE(std::holds_alternative<quint8 Settings::*>(o.field));
            break;
        case OptionType::Text:
            EXPECT_TRUE(std::holds_alternative<QString Settings::*>(o.field));
            EXPECT_EQ(o.kind, ControlKind::EditText);
            break;
        case OptionType::List:
            EXPECT_TRUE(std::holds_alternative<std::monostate>(o.field));
            EXPECT_EQ(o.kind, ControlKind::TextLines);
            break;
        }
        const bool fromText = o.kind == ControlKind::EditText || o.kind == ControlKind::ComboText;
        const bool numeric = o.type == OptionType::Int || o.type == OptionType::Int8;
        // Only typed text can fail to be a number, so a rule for bad text is required for numeric
        // options with a text control and forbidden for the others.
        EXPECT_EQ(o.badText.action != BadTextAction::None, fromText && numeric);
        if (o.badText.action == BadTextAction::Pair) {
            EXPECT_NE(findOption(QLatin1StringView(o.badText.pairKey)), nullptr);
        }
        if (o.defaultFrom) {
            // Both pointers lie in one table, so comparing them compares positions.
            const OptionSpec *from = findOption(QLatin1StringView(o.defaultFrom));
            ASSERT_NE(from, nullptr);
            EXPECT_LT(from, &o) << "a default is taken from an option read earlier";
        }
    }
}

TEST(OptionTable, ConversionsFromFileToRecord)
{
    // The percent options hold an item number in the file and the percentage in the record: item 4
    // of RandomDelayPercent becomes 10. For the 8-bit option 300 is 256 + 44, so 44 remains, and
    // -1 becomes 255.
    const struct {
        const char *key;
        qint32 file;
        qint32 record;
    } cases[] = {
        { "RandomDelayPercent", 0, 1 },
        { "RandomDelayPercent", 4, 10 },
        { "RandomDelayPercent", 8, 30 },
        { "RandomDelayPercent", 12, 12 }, // outside the items: unchanged
        { "RandomDelayPercent", -1, -1 },
        { "BlackListProcent", 2, 30 },
        { "BlackListProcent", 9, 100 },
        { "OilPipeLineValve", 16, 16 },
        { "MinPercentForFight", 300, 44 }, // int8 keeps the low 8 bits
        { "MinPercentForFight", -1, 255 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileToRecord(*findOption(QLatin1StringView(c.key)), c.file), c.record)
            << c.key << " " << c.file;
}

TEST(OptionTable, NewRecordHoldsTheDefaults)
{
    // These are record values, already converted, and no load has run.
    const Settings s;
    EXPECT_EQ(s.FlagIfInjury, 0);
    EXPECT_EQ(s.OilPipeLineValve, 16);
    EXPECT_EQ(s.StopBombCarValue, 165);
    EXPECT_TRUE(s.GoToMineIfLowHPOrLevelMilitia);
    EXPECT_FALSE(s.Quests);
    EXPECT_EQ(s.LevelMilitia, -1);
    EXPECT_EQ(s.RandomDelayPercent, 5); // item 2
    EXPECT_EQ(s.BlackListProcent, 30); // item 2
    EXPECT_EQ(s.OgrEnemyLvlOKFrom, 0);
    EXPECT_EQ(s.OgrEnemyLvlOKTo, 500);
    EXPECT_EQ(s.DelayForLoadedUrlTo, 3);
    EXPECT_EQ(s.StartAlphaBlend, 190);
    EXPECT_EQ(s.DelayStayPopupMsg, 10);
    EXPECT_TRUE(s.Email.isEmpty());
    EXPECT_FALSE(s.DeveloperMode);
}

} // namespace
} // namespace quor
