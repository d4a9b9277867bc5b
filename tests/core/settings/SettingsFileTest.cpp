/*
 * Drives a settings store through whole loads and saves on a real file and checks both ends: the
 * bytes written, and the values in the controls and in the record. A load fills the record and the
 * controls from the file; the tests then edit controls, and a save carries the edits into the
 * record and the file. To reread a result, a test makes a second store with controls of its own,
 * so nothing left in memory can hide a loss. Control, record and file may hold different forms of
 * one option, which is why the checks name the form they look at.
 */
#include "SettingsTestFixture.h"

#include <functional>

namespace quor::test {
namespace {

using SettingsFile = SettingsFixture;

// The value each option has in a file written from scratch.
QString defaultText(const OptionSpec &o)
{
    // The server addresses are texts with a placeholder as default, so this result does not hold
    // for them; the caller cuts those entries off and spells them out.
    if (o.type == OptionType::Text || o.type == OptionType::List)
        return {};
    // The recursion ends because an option may take its default only from one that stands earlier
    // in the table.
    if (o.defaultFrom)
        return defaultText(*findOption(QLatin1StringView(o.defaultFrom)));
    return QString::number(o.defaultValue);
}

TEST_F(SettingsFile, NoFileGivesDefaultsAndTheFirstSaveWritesTheIndexInOrder)
{
    EXPECT_TRUE(store->load().ok());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // This control's first item stands for 1, so the default of 16 is shown as item 15.
    EXPECT_EQ(controls.index(QStringLiteral("OilPipeLineValveEdit")), 15);
    EXPECT_EQ(controls.text(QStringLiteral("StopBombCarValueEdit")), "165");
    EXPECT_EQ(controls.index(QStringLiteral("StartAlphaBlendEdit")), 190);
    EXPECT_TRUE(controls.checked(QStringLiteral("MilitiaNotAttackEdit")));
    EXPECT_EQ(store->server().game, "http://game.invalid");

    ASSERT_TRUE(store->save().ok());
    QStringList expected = { QStringLiteral("[]") };
    // Going through the table in order makes the comparison below check the order of the lines as
    // well as their values.
    for (const OptionSpec &o : options())
        expected << o.keyString() + u'=' + defaultText(o);
    expected.resize(1 + qsizetype(kIndexOptionCount)); // the unnamed section's keys only
    expected << QString() << QStringLiteral("[Server]")
             << QStringLiteral("Game=http://game.invalid")
             << QStringLiteral("Maker=http://maker.invalid")
             << QStringLiteral("Partner=http://partner.invalid") << QString()
             << QStringLiteral("[Notify]") << QStringLiteral("Webhook=")
             << QStringLiteral("HistoryDays=30") << QString();
    // The empty entries are the blank lines that close each section, the last section included.
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(
        fileLines().mid(0, 4), QStringList({ "[]", "FlagIfInjury=0", "Quests=0", "RecTonus=0" }));
    EXPECT_EQ(writtenValue("DelayForLoadedUrlTO"), "3");
    EXPECT_EQ(writtenValue("OgrEnemyLvlOKTo"), "500");
    EXPECT_TRUE(readFile().endsWith(
        "Partner=http://partner.invalid\r\n\r\n[Notify]\r\nWebhook=\r\nHistoryDays=30\r\n\r\n"));

    // The same, byte for byte, against a record of the key index kept apart from the
    // option table: a wrong key, default or order in the table shows here.
    QFile recorded(QStringLiteral(QUOR_TEST_DATA "/settings/written-from-scratch.ini"));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QByteArray expectedStart = recorded.readAll();
    // The recorded file covers only the start of the output, so only that many bytes are compared.
    // An output that is too short fails as well, because left() then returns all of it.
    EXPECT_EQ(readFile().left(expectedStart.size()), expectedStart);
}

// Every control set to a value other than its default survives a save and a load.
TEST_F(SettingsFile, RoundTripKeepsEveryControlValue)
{
    ASSERT_TRUE(store->load().ok());
    // Counts the options, so that neighbours get different values and two swapped options show up
    // in the comparison.
    int n = 0;
    for (const OptionSpec &o : options()) {
        const QString c = o.controlString();
        ++n;
        switch (o.kind) {
        case ControlKind::CheckBox:
            controls.setChecked(c, !controls.checked(c));
            break;
        case ControlKind::RadioGroup:
        case ControlKind::ComboIndex:
        case ControlKind::TrackBar:
            // Gives items 1 to 7: the ninth option, for example, gets 9 % 7 + 1 = 3.
            controls.setIndex(c, n % 7 + 1);
            break;
        case ControlKind::ComboText:
            // Stays below 100 because an 8-bit option would reload a larger number such as 300 as
            // 44, and the texts would then differ.
            controls.setText(c, QString::number(n % 100));
            break;
        case ControlKind::EditText:
            // The text holds Cyrillic, a space and an equals sign, so the reader must split the
            // line at the first "=" only. Numbers are negative multiples of 3: the tenth option
            // gets -30.
            controls.setText(c,
                o.type == OptionType::Text ? QString::fromUtf8("Текст %1 =x").arg(n)
                                           : QString::number(-n * 3));
            break;
        case ControlKind::TextLines:
            // Both lines carry a valid date, so the cleaning of the dated lists drops neither. A
            // dropped line would change the lists compared below and leave the settings marked as
            // changed.
            controls.setLines(c, { QString::fromUtf8("Вася=01.02.2024 10:00:00"), "b=3.4.2025" });
            break;
        }
    }
    EXPECT_TRUE(store->hasUnsavedChanges());
    ASSERT_TRUE(store->save().ok());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // The header "[]" and 177 keys, a blank line, "[Server]" with three keys, a blank line,
    // "[Notify]" with two keys and a last blank line: 188 lines.
    EXPECT_EQ(fileLines().size(), 1 + 177 + 1 + 4 + 1 + 3 + 1);

    ControlValues reloaded;
    auto second = makeStore(reloaded);
    ASSERT_TRUE(second->load().ok());
    for (const OptionSpec &o : options()) {
        const QString c = o.controlString();
        SCOPED_TRACE(o.key);
        // All four getters are compared for every option, whatever its kind, so a value that lands
        // in the wrong sort of control shows too.
        EXPECT_EQ(reloaded.checked(c), controls.checked(c));
        EXPECT_EQ(reloaded.index(c), controls.index(c));
        EXPECT_EQ(reloaded.text(c), controls.text(c));
        EXPECT_EQ(reloaded.lines(c), controls.lines(c));
    }
    // In these three the record differs in form from the file or the control: the password is
    // sealed in the file, the percentage is an item number there, and the valve is one above its
    // control's item.
    EXPECT_EQ(second->settings().Password, store->settings().Password);
    EXPECT_EQ(second->settings().RandomDelayPercent, store->settings().RandomDelayPercent);
    EXPECT_EQ(second->settings().OilPipeLineValve, store->settings().OilPipeLineValve);
    EXPECT_FALSE(second->hasUnsavedChanges());
}

// The edge cases of reading, one file line each.
TEST_F(SettingsFile, ReadingRulesAndConversions)
{
    // The getter reads the record or the control, and qint64 holds the result of each. Keys match
    // in any case, and spaces around "=" are ignored. An unreadable number gives the default, as
    // OKStr=junk gives 5. Booleans are read as integers: Quests=2 is true, but Quests=true is no
    // number and leaves it false. The line OgrEnemyLvlTo=$40 also decides OgrEnemyLvlOKTo, whose
    // own key is absent, so that becomes 64.
    const struct {
        const char *line;
        std::function<qint64(const Settings &, const ControlValues &)> get;
        qint64 expected;
    } cases[] = {
        { "flagifinjury = 1", [](auto &s, auto &) { return s.FlagIfInjury; }, 1 },
        { "DelayForLoadedUrlTo=5", [](auto &s, auto &) { return s.DelayForLoadedUrlTo; }, 5 },
        { "OKStr=0x1F", [](auto &s, auto &) { return s.OKStr; }, 31 },
        { "OKStr=$20", [](auto &s, auto &) { return s.OKStr; }, 32 },
        { "OKStr=junk", [](auto &s, auto &) { return s.OKStr; }, 5 },
        { "Quests=true", [](auto &s, auto &) { return s.Quests; }, 0 },
        { "Quests=2", [](auto &s, auto &) { return s.Quests; }, 1 },
        { "GoToDozor=yes", [](auto &s, auto &) { return s.GoToDozor; }, 1 },
        { "GoToDozor=0", [](auto &s, auto &) { return s.GoToDozor; }, 0 },
        { "MinPercentForFight=300", [](auto &s, auto &) { return s.MinPercentForFight; }, 44 },
        { "MinPercentForFight=300",
            [](auto &, auto &c) {
                return c.text(QStringLiteral("MinPercentForFightEdit")).toInt();
            },
            44 },
        { "RandomDelayPercent=4", [](auto &s, auto &) { return s.RandomDelayPercent; }, 10 },
        { "RandomDelayPercent=12", [](auto &s, auto &) { return s.RandomDelayPercent; }, 12 },
        { "RandomDelayPercent=4",
            [](auto &, auto &c) { return c.index(QStringLiteral("RandomDelayPercentEdit")); }, 4 },
        { "BlackListProcent=2", [](auto &s, auto &) { return s.BlackListProcent; }, 30 },
        { "OgrEnemyLvlFrom=7", [](auto &s, auto &) { return s.OgrEnemyLvlOKFrom; }, 7 },
        { "OgrEnemyLvlTo=$40", [](auto &s, auto &) { return s.OgrEnemyLvlOKTo; }, 64 },
        { "OilPipeLineValve=16",
            [](auto &, auto &c) { return c.index(QStringLiteral("OilPipeLineValveEdit")); }, 15 },
        { "BombCarSelect=3",
            [](auto &, auto &c) { return c.index(QStringLiteral("BombCarSelectEdit")); }, 2 },
        { "PatrolRegion=17",
            [](auto &, auto &c) { return c.index(QStringLiteral("PatrolRegion")); }, 17 },
        { "StartAlphaBlend=-1", [](auto &s, auto &) { return s.StartAlphaBlend; }, 255 },
        { "LevelMilitia=-3", [](auto &s, auto &) { return s.LevelMilitia; }, -3 },
        { "StopBombCarValue=", [](auto &s, auto &) { return s.StopBombCarValue; }, 165 },
    };
    for (const auto &c : cases) {
        // Each row gets a new file, new controls and a new store, so no value can come from the
        // row before.
        writeFile("[]\r\n" + QByteArray(c.line) + "\r\n");
        ControlValues values;
        auto s = makeStore(values);
        ASSERT_TRUE(s->load().ok());
        EXPECT_EQ(c.get(s->settings(), values), c.expected) << c.line;
    }
}

TEST_F(SettingsFile, SaveReplacesKeysInPlaceAndKeepsOtherSections)
{
    // The input mixes what a save must treat differently: lines before the first header, a foreign
    // section, an unknown key, known keys in another spelling and a repeated key.
    writeFile(crlf("; a comment\n"
                   "stray=1\n"
                   "[Other]\n"
                   "Key=Value\n"
                   "[]\n"
                   "Unknown=kept\n"
                   "flagifinjury = 1\n"
                   "DelayForLoadedUrlTo=5\n"
                   "quests=1\n"
                   "quests=0\n"));
    ASSERT_TRUE(store->load().ok());
    EXPECT_TRUE(store->settings().Quests); // the first occurrence counts
    ASSERT_TRUE(store->save().ok());
    const QStringList lines = fileLines();
    ASSERT_GE(lines.size(), 9);
    // A known key keeps its place but takes the table's spelling, so "flagifinjury = 1" becomes
    // "FlagIfInjury=1". Only the first "quests" line is rewritten; the second stays exactly as it
    // was. The blank line between the sections is added by the save.
    EXPECT_EQ(lines.mid(0, 9),
        QStringList({ "[Other]", "Key=Value", "", "[]", "Unknown=kept", "FlagIfInjury=1",
            "DelayForLoadedUrlTO=5", "Quests=1", "quests=0" }));
    // The absent keys follow at the end of the section, in the index's order.
    EXPECT_EQ(lines[9], "RecTonus=0");
    EXPECT_EQ(lines.count(QStringLiteral("[]")), 1);
    EXPECT_FALSE(lines.contains(QStringLiteral("stray=1")));
    EXPECT_FALSE(lines.contains(QStringLiteral("; a comment")));
    // A match that minded case would have added DelayForLoadedUrlTO beside the old
    // DelayForLoadedUrlTo line, making three.
    EXPECT_EQ(lines.filter(QStringLiteral("DelayForLoadedUrl")).size(), 2);
}

TEST_F(SettingsFile, MissingUnnamedSectionIsAppendedAfterTheOthers)
{
    // The file has no "[]" header, so the save has to make the section itself and must leave the
    // other one first.
    writeFile(crlf("[Other]\nk=v\n"));
    ASSERT_TRUE(store->load().ok());
    ASSERT_TRUE(store->save().ok());
    const QStringList lines = fileLines();
    EXPECT_EQ(lines.mid(0, 5), QStringList({ "[Other]", "k=v", "", "[]", "FlagIfInjury=0" }));
}

TEST_F(SettingsFile, WritesBackTheEncodingTheFileWasIn)
{
    const QString name = QString::fromUtf8("Ёжик");
    // Windows-1251 without a mark by default.
    ASSERT_TRUE(store->load().ok());
    controls.setText(QStringLiteral("EmailEdit"), name);
    ASSERT_TRUE(store->save().ok());
    EXPECT_TRUE(readFile().startsWith("[]\r\n"));
    // One byte for each of the four letters, and no mark at the start of the file.
    EXPECT_TRUE(readFile().contains("Email=\xA8\xE6\xE8\xEA\r\n"));

    // A character that Windows-1251 lacks is not lost: the file becomes UTF-8 with its mark.
    const QString foreign = QString::fromUtf8("Ёжик né 😀");
    controls.setText(QStringLiteral("AudioFileEdit"), foreign);
    ASSERT_TRUE(store->save().ok());
    EXPECT_TRUE(readFile().startsWith("\xEF\xBB\xBF[]\r\n"));
    ControlValues reread;
    auto r = makeStore(reread);
    ASSERT_TRUE(r->load().ok());
    EXPECT_EQ(r->settings().AudioFile, foreign);
    // The encoding changes for the whole file, so a value that Windows-1251 could hold must still
    // read back right.
    EXPECT_EQ(r->settings().Email, name);

    // The UTF-16 rows give their length because the text contains zero bytes: "[]" in
    // little-endian order is FF FE 5B 00 5D 00, six bytes.
    const struct {
        IniValues::TextEncoding encoding;
        QByteArray mark;
    } cases[] = {
        { IniValues::TextEncoding::Utf8, "\xEF\xBB\xBF[]" },
        { IniValues::TextEncoding::Utf16LE, QByteArray("\xFF\xFE[\0]\0", 6) },
        { IniValues::TextEncoding::Utf16BE, QByteArray("\xFE\xFF\0[\0]", 6) },
    };
    for (const auto &c : cases) {
        // The name would fit into Windows-1251. A save that chose the encoding by content alone,
        // and not by what it had read, would therefore lose the mark.
        writeFile(IniValues::encodeText(QStringLiteral("[]\r\nEmail=") + name, c.encoding));
        ControlValues values;
        auto s = makeStore(values);
        ASSERT_TRUE(s->load().ok());
        EXPECT_EQ(s->settings().Email, name);
        ASSERT_TRUE(s->save().ok());
        const QByteArray bytes = readFile();
        EXPECT_TRUE(bytes.startsWith(c.mark));
        EXPECT_TRUE(IniValues::decodeText(bytes).contains(QStringLiteral("\r\nEmail=") + name));
    }
}

TEST_F(SettingsFile, ListsAreStoredAsHexDumps)
{
    writeFile(crlf("[]\nWhiteListClans=61620d0a\nWhiteListNicks=6162ZZ\nOKListNotAttack=\n"));
    ASSERT_TRUE(store->load().ok());
    EXPECT_EQ(controls.lines(QStringLiteral("WhiteListClans")), QStringList({ "ab" }));
    EXPECT_EQ(controls.lines(QStringLiteral("WhiteListNicks")), QStringList({ "ab" }));
    EXPECT_TRUE(controls.lines(QStringLiteral("OKListNotAttack")).isEmpty());
    ASSERT_TRUE(store->save().ok());
    // The value was read from lower-case digits and is written back in upper case, so a save also
    // brings the dump to one form.
    EXPECT_EQ(writtenValue("WhiteListClans"), "61620D0A");
    EXPECT_EQ(writtenValue("OKListNotAttack"), "");
    // The line itself must be there: an empty list is written as a key without a value, not left
    // out.
    EXPECT_TRUE(fileLines().contains(QStringLiteral("OKListNotAttack=")));
}

TEST_F(SettingsFile, ServerSectionIsReadAndCompletedAtSave)
{
    writeFile(crlf("[server]\nGame = http://127.0.0.1:8080/ \n"));
    ASSERT_TRUE(store->load().ok());
    // The address in use loses the spaces and the final slash, while the file lines below lose
    // only the spaces. The header stays "[server]" as it was spelled.
    EXPECT_EQ(store->server().game, "http://127.0.0.1:8080");
    EXPECT_EQ(store->server().maker, "http://maker.invalid");
    ASSERT_TRUE(store->save().ok());
    EXPECT_EQ(fileLines().mid(0, 5),
        QStringList({ "[server]", "Game=http://127.0.0.1:8080/", "Maker=http://maker.invalid",
            "Partner=http://partner.invalid", "" }));
}

// The addresses are options of the table: shown in the group "Сервер" (controls GameEdit,
// MakerEdit, PartnerEdit), changed there like any option, saved into "[Server]".
TEST_F(SettingsFile, ServerAddressesAreShownAndSavedLikeEveryOption)
{
    writeFile(crlf("[]\nQuests=1\n[Server]\nGame=http://game.example/\nMaker=\n"));
    ASSERT_TRUE(store->load().ok());
    EXPECT_EQ(controls.text(QStringLiteral("GameEdit")), "http://game.example/");
    // A missing or empty address shows its placeholder, the value a save writes.
    EXPECT_EQ(controls.text(QStringLiteral("MakerEdit")), "http://maker.invalid");
    EXPECT_EQ(controls.text(QStringLiteral("PartnerEdit")), "http://partner.invalid");
    // Two of the three addresses are still placeholders here. The message becomes empty once all
    // three are set and saved.
    EXPECT_FALSE(store->server().unsetMessage().isEmpty());

    controls.setText(QStringLiteral("MakerEdit"), QStringLiteral("http://maker.example/"));
    controls.setText(QStringLiteral("PartnerEdit"), QStringLiteral("http://partner.example"));
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->server().maker, "http://maker.invalid") << "takes effect at the save";
    ASSERT_TRUE(store->save().ok());
    EXPECT_EQ(store->server().game, "http://game.example");
    EXPECT_EQ(store->server().maker, "http://maker.example");
    EXPECT_EQ(store->server().partner, "http://partner.example");
    EXPECT_TRUE(store->server().unsetMessage().isEmpty());
    const QStringList lines = fileLines();
    const qsizetype server = lines.indexOf(QStringLiteral("[Server]"));
    // indexOf gives -1 for a missing header, and 0 would mean that the section had moved ahead of
    // "[]", which came first in the file.
    ASSERT_GT(server, 0);
    EXPECT_EQ(lines.mid(server, 5),
        QStringList({ "[Server]", "Game=http://game.example/", "Maker=http://maker.example/",
            "Partner=http://partner.example", "" }));
}

TEST_F(SettingsFile, LoadAndSaveTellThePopupAndThePlayer)
{
    writeFile(crlf("[]\nDelayStayPopupMsg=7\nStartAlphaBlend=200\nAudioFile=C:\\ding.wav\n"));
    QList<std::pair<int, int>> popup;
    QStringList audio;
    // Connected before the load, since the load itself already sends both signals.
    QObject::connect(store.get(), &SettingsStore::popupSettingsApplied, [&](int ms, int opacity) {
        popup.append({ ms, opacity });
    });
    QObject::connect(store.get(), &SettingsStore::audioFileLoaded,
        [&](const QString &file) { audio.append(file); });
    ASSERT_TRUE(store->load().ok());
    controls.setText(QStringLiteral("DelayStayPopupMsgEdit"), QStringLiteral("3"));
    controls.setIndex(QStringLiteral("StartAlphaBlendEdit"), 100);
    ASSERT_TRUE(store->save().ok());
    // The delay is kept in seconds and sent in milliseconds: 7 gives 7000 at the load, 3 gives
    // 3000 at the save. The audio file is announced by the load only, so its list has one entry.
    EXPECT_EQ(popup, (QList<std::pair<int, int>> { { 7000, 200 }, { 3000, 100 } }));
    EXPECT_EQ(audio, QStringList({ "C:\\ding.wav" }));
}

TEST_F(SettingsFile, EveryControlChangeMarksTheSettingsChanged)
{
    QList<bool> states;
    QObject::connect(store.get(), &SettingsStore::unsavedChangesChanged,
        [&](bool unsaved) { states.append(unsaved); });
    ASSERT_TRUE(store->load().ok());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // Drops whatever the load reported, so that only the edits and the save are counted.
    states.clear();
    controls.setChecked(QStringLiteral("QuestsEdit"), true);
    controls.setChecked(QStringLiteral("QuestsEdit"), false); // back as before: still changed
    EXPECT_TRUE(store->hasUnsavedChanges());
    ASSERT_TRUE(store->save().ok());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // Two edits give a single true: the signal tells a change of state, not each edit. The save
    // then gives the false.
    EXPECT_EQ(states, QList<bool>({ true, false }));
}

} // namespace
} // namespace quor::test
