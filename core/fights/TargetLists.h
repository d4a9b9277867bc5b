#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quor {

class ControlValues;
class DateTimeText;
class Operator;
class Rng;
class SettingsSaver;
struct Settings;

// The white and black lists, kept where the person edits them: the notebook's text
// boxes, read and changed through the settings' control values at the moment of use (an
// edit by the bot marks the settings as changed, as a person's edit does). A black-list
// line is "nick=date time"; its name is the text before the first "=", and a line
// without "=" has no name at all (it is never chosen and never removed by name).
//
// The rules after a won fight (W, B+, B−, C+, C−) save the settings at once; the removal
// of an unsuitable opponent (S), the time stamps of a chosen target and the "добавить"
// buttons leave the change to the next save.
class TargetLists {
public:
    static const QString WhiteListNicks;
    static const QString WhiteListClans;
    static const QString BlackListNicks;
    static const QString BlackListNicksWithCrystal;
    static const QString DopBlackList;

    enum class Exclusion { None, WhiteListNick, WhiteListClan, InClan };

    TargetLists(ControlValues &controls, const DateTimeText &dates, const Settings &settings,
        SettingsSaver &saver, Operator &op);

    // The local date and time of "now" (tests set a clock of their own).
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    QDateTime now() const;
    QString nowText() const;

    // Why an opponent must not be attacked (clan "0": in no clan), in the order tested.
    Exclusion exclusion(const QString &nick, const QString &clan) const;
    bool IsExcluded(const QString &nick, const QString &clan) const
    {
        return exclusion(nick, clan) != Exclusion::None;
    }

    // The black lists in use, in the order PriorityOnBlackList gives, each name once
    // (the line of the list that comes first).
    QStringList MergedBlackList() const;
    // The first entry of MergedBlackList whose stamp is at least 60 + (0 ... 9, drawn
    // per entry) minutes old; its stamp in all three lists becomes now. Nothing when no
    // entry is old enough.
    std::optional<QString> chooseTarget(Rng &rng);

    // Rule S: the nick's lines out of the three black lists.
    void RemoveFromBlackLists(const QString &nick);
    // Rules W, B+ and B− with the money won; C+ and C− with the ore won.
    void ApplyMoneyRules(const QString &nick, int money);
    void ApplyOreRules(const QString &nick, int ore);
    void ApplyResultRules(const QString &nick, int money, int ore)
    {
        ApplyMoneyRules(nick, money);
        ApplyOreRules(nick, ore);
    }

    // A "добавить" button: text + "=" + the time 200 minutes ago as the list's first
    // line, so that the entry can be chosen at once. False (and nothing added) when the
    // text holds "=": the caller shows ForbiddenCharacterMessage.
    bool addByHand(const QString &list, const QString &text);
    static const QString ForbiddenCharacterMessage;
    // The same on given lines, for the window's buttons: the new lines, or nothing when
    // the text holds "=". `format` writes the stamp (the dated lists' format).
    static std::optional<QStringList> withEntryAddedByHand(const QStringList &lines,
        const QString &text, const QDateTime &now,
        const std::function<QString(const QDateTime &)> &format);

    // The name of a line ("nick" of "nick=..."); nothing for a line without "=".
    static std::optional<QString> nameOf(const QString &line);

private:
    QStringList lines(const QString &list) const;
    void setLines(const QString &list, const QStringList &lines);
    bool hasLineOrName(const QString &list, const QString &nick) const;
    void insertStamped(const QString &list, const QString &nick);
    // Removes the nick's lines; with saveEach, saves after every removal.
    void removeNamed(const QString &list, const QString &nick, bool saveEach);
    void postDeveloper(const QString &line) const;

    ControlValues &m_controls;
    const DateTimeText &m_dates;
    const Settings &m_settings;
    SettingsSaver &m_saver;
    Operator &m_op;
    std::function<QDateTime()> m_now;
};

} // namespace quor
