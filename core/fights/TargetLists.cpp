/*
 * Answers whom the fights must spare, whom they should attack next, and how a won fight changes
 * the white and black lists. Edits read a list's lines from the control values, change that copy
 * and write it back, so no list is cached between calls. The stamp behind a nick drives the choice
 * of targets: choosing one renews its stamp and so rests that nick for at least an hour. Nicks are
 * compared exactly, upper and lower case apart.
 */
#include "fights/TargetLists.h"

#include "cycle/SettingsSaver.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "settings/ControlValues.h"
#include "settings/DateTimeText.h"
#include "settings/Settings.h"

#include <QSet>

#include <array>

namespace quor {

const QString TargetLists::WhiteListNicks = QStringLiteral("WhiteListNicks");
const QString TargetLists::WhiteListClans = QStringLiteral("WhiteListClans");
const QString TargetLists::BlackListNicks = QStringLiteral("BlackListNicks");
const QString TargetLists::BlackListNicksWithCrystal = QStringLiteral("BlackListNicksWithCrystal");
const QString TargetLists::DopBlackList = QStringLiteral("DopBlackList");
const QString TargetLists::ForbiddenCharacterMessage = QStringLiteral("Запрещенный символ \"=\"");

namespace {

// A target is chosen when its stamp is at least 60 + (0 ... 9) minutes old.
constexpr double TargetMinutes = 60;
// The "добавить" buttons date an entry this many minutes back.
constexpr qint64 AddedByHandMinutes = 200;

} // namespace

TargetLists::TargetLists(ControlValues &controls, const DateTimeText &dates,
    const Settings &settings, SettingsSaver &saver, Operator &op)
    : m_controls(controls)
    , m_dates(dates)
    , m_settings(settings)
    , m_saver(saver)
    , m_op(op)
{ }

QDateTime TargetLists::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

QString TargetLists::nowText() const
{
    return m_dates.format(now());
}

std::optional<QString> TargetLists::nameOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    // The first "=" decides: "Anna=1=2" is named "Anna", and "=1" has an empty name, which is not
    // the same as having none.
    if (equals < 0)
        return std::nullopt;
    return line.left(equals);
}

QStringList TargetLists::lines(const QString &list) const
{
    return m_controls.lines(list);
}

void TargetLists::setLines(const QString &list, const QStringList &lines)
{
    m_controls.setLines(list, lines);
}

void TargetLists::postDeveloper(const QString &line) const
{
    if (m_settings.DeveloperMode)
        m_op.postHistory(line);
}

TargetLists::Exclusion TargetLists::exclusion(const QString &nick, const QString &clan) const
{
    if (m_settings.NotAttackPlayersFromWhiteList) {
        if (lines(WhiteListNicks).contains(nick))
            return Exclusion::WhiteListNick;
        // Whole lines are compared, so a clan line "0" would spare opponents without a clan.
        if (lines(WhiteListClans).contains(clan))
            return Exclusion::WhiteListClan;
    }
    if (m_settings.NotAttackPlayersInClan && clan != QLatin1String("0"))
        return Exclusion::InClan;
    return Exclusion::None;
}

QStringList TargetLists::MergedBlackList() const
{
    struct Source {
        const QString *list;
        bool used;
    };
    const Source standard { &BlackListNicks, m_settings.UseBlackListNicks };
    const Source first { &BlackListNicksWithCrystal, m_settings.UseBlackListNicksWithCrystal };
    const Source second { &DopBlackList, m_settings.UseDopBlackList };
    // This order also stands for values of PriorityOnBlackList other than 1 and 2.
    std::array<Source, 3> order { standard, first, second };
    if (m_settings.PriorityOnBlackList == 1)
        order = { first, standard, second };
    else if (m_settings.PriorityOnBlackList == 2)
        order = { second, first, standard };

    QStringList merged;
    QSet<QString> names;
    for (const Source &source : order) {
        if (!source.used)
            continue;
        for (const QString &line : lines(*source.list)) {
            const std::optional<QString> name = nameOf(line);
            // A line without "=" could never be chosen; it is left out.
            if (!name || names.contains(*name))
                continue;
            // A nick in two lists is judged by the stamp of the list that comes first, even if the
            // other stamp is older.
            names.insert(*name);
            merged << line;
        }
    }
    return merged;
}

std::optional<QString> TargetLists::chooseTarget(Rng &rng)
{
    // One clock reading serves the whole search and the renewed stamp, so entries are measured
    // against the same moment.
    const QDateTime current = now();
    // The minutes between two local clock readings, as the clock shows them (no time-zone
    // conversion per entry).
    const auto wall
        = [](const QDateTime &local) { return QDateTime(local.date(), local.time(), Qt::UTC); };
    const QDateTime currentWall = wall(current);
    for (const QString &entry : MergedBlackList()) {
        const qsizetype equals = entry.indexOf(u'=');
        const std::optional<QDateTime> stamp = m_dates.parse(entry.mid(equals + 1));
        if (!stamp)
            continue;
        // A stamp in the future gives negative minutes and is passed over. Stamped 12:00 and read
        // at 13:05, an entry is 65 minutes old: a draw of 4 makes the threshold 64 and it is
        // chosen, a draw of 6 makes it 66 and the search goes on.
        const double minutes = double(wall(*stamp).msecsTo(currentWall)) / 60000.0;
        const double threshold = TargetMinutes + rng.uniform(0, 9);
        if (minutes < threshold)
            continue;
        const QString name = entry.left(equals);
        const QString renewed = name + u'=' + m_dates.format(current);
        // Switched-off lists are renewed too, so a later change of the list settings does not
        // bring the nick back through an older stamp.
        for (const QString *list : { &BlackListNicks, &BlackListNicksWithCrystal, &DopBlackList }) {
            QStringList all = lines(*list);
            for (QString &line : all) {
                if (nameOf(line) == name)
                    line = renewed;
            }
            setLines(*list, all);
        }
        return name;
    }
    return std::nullopt;
}

void TargetLists::removeNamed(const QString &list, const QString &nick, bool saveEach)
{
    QStringList all = lines(list);
    // The index moves on only past a line that stays, because removing one shifts the next into
    // its place.
    for (qsizetype i = 0; i < all.size();) {
        if (nameOf(all[i]) != nick) {
            ++i;
            continue;
        }
        all.removeAt(i);
        setLines(list, all);
        if (saveEach)
            m_saver.save();
    }
}

void TargetLists::RemoveFromBlackLists(const QString &nick)
{
    for (const QString *list : { &BlackListNicks, &BlackListNicksWithCrystal, &DopBlackList })
        removeNamed(*list, nick, false);
}

bool TargetLists::hasLineOrName(const QString &list, const QString &nick) const
{
    // A bare nick without a stamp also counts as present and so keeps a second, stamped line from
    // being added.
    for (const QString &line : lines(list)) {
        if (line == nick || nameOf(line) == nick)
            return true;
    }
    return false;
}

void TargetLists::insertStamped(const QString &list, const QString &nick)
{
    // The stamp is the current time, so chooseTarget passes the new entry over for at least an
    // hour.
    QStringList all = lines(list);
    all.prepend(nick + u'=' + nowText());
    setLines(list, all);
    m_saver.save();
}

void TargetLists::ApplyMoneyRules(const QString &nick, int money)
{
    const Settings &s = m_settings;
    // The three rules are tested independently, and one win can meet several. Their limits are
    // inclusive: with NeedGoldForAddWhiteList at 100, winning exactly 100 still adds the nick.
    if (s.AutoAddInWhiteListIfReceivedGoldLittle && money <= s.NeedGoldForAddWhiteList
        && !lines(WhiteListNicks).contains(nick)) {
        setLines(WhiteListNicks, lines(WhiteListNicks) << nick);
        m_saver.save();
        postDeveloper(QStringLiteral("$") + nick + QStringLiteral(" добавлен в белый список."));
    }
    // A nick with "=" is not stored: the line "a=b=stamp" would be read back under the name "a".
    if (!nick.contains(u'=') && s.AddInBlackListIfReceivedGoldFromEnemy
        && money >= s.GoldForAddInBlackList && !hasLineOrName(BlackListNicks, nick)) {
        insertStamped(BlackListNicks, nick);
        postDeveloper(QStringLiteral("$") + nick + QStringLiteral(" добавлен в черный список."));
    }
    if (s.DelFromBlackListIfReceivedGoldFromEnemy && money <= s.GoldForDelFromBlackList)
        removeNamed(BlackListNicks, nick, true);
}

void TargetLists::ApplyOreRules(const QString &nick, int ore)
{
    const Settings &s = m_settings;
    // Ore above 0 can add and ore of exactly 0 can remove, so one call never does both.
    if (!nick.contains(u'=') && s.AddInBlackListIfReceivedCrystal && ore > 0
        && !hasLineOrName(BlackListNicksWithCrystal, nick)) {
        insertStamped(BlackListNicksWithCrystal, nick);
        postDeveloper(
            QStringLiteral("$") + nick + QStringLiteral(" добавлен в черный список (кристалл)."));
    }
    if (s.DelFromBlackListIfNotReceivedCrystal && ore == 0)
        removeNamed(BlackListNicksWithCrystal, nick, true);
}

std::optional<QStringList> TargetLists::withEntryAddedByHand(const QStringList &lines,
    const QString &text, const QDateTime &now,
    const std::function<QString(const QDateTime &)> &format)
{
    if (text.contains(u'='))
        return std::nullopt;
    // With now at 12:00 the stamp is 08:40; those 200 minutes exceed the highest threshold
    // chooseTarget draws, 69.
    QStringList added = lines;
    // The text is taken as typed, also when empty.
    added.prepend(text + u'=' + format(now.addSecs(-AddedByHandMinutes * 60)));
    return added;
}

bool TargetLists::addByHand(const QString &list, const QString &text)
{
    const std::optional<QStringList> added = withEntryAddedByHand(
        lines(list), text, now(), [this](const QDateTime &when) { return m_dates.format(when); });
    if (!added)
        return false;
    setLines(list, *added);
    return true;
}

} // namespace quor
