#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quor {

class ControlValues;

// The victims not to look up again. OKListNotAttack lives where the person edits it (the
// notebook's text box, through the control values: a change marks the settings as
// changed and is saved with them); it is emptied once it passes 5000 lines after an
// unsuitable victim. OKListNotAttackTemp holds this visit's victims that could not be
// found or gave no result page: emptied at the start of every visit, never saved.
class VictimMemory {
public:
    static const QString OKListNotAttack;
    static constexpr qsizetype MaxLines = 5000;

    explicit VictimMemory(ControlValues &controls);

    // The nick equals a line of either list.
    bool remembered(const QString &nick) const;

    // An unsuitable victim: added, and the list emptied when it then holds more than
    // MaxLines lines.
    void addUnsuitable(const QString &nick);
    // A victim that won the fight.
    void addLost(const QString &nick);

    const QStringList &OKListNotAttackTemp() const { return m_temp; }
    void addTemp(const QString &nick);
    void clearTemp();
    // Told every change of OKListNotAttackTemp (the window shows the list).
    void setTempListener(std::function<void(const QStringList &)> listener)
    {
        m_tempListener = std::move(listener);
    }

private:
    void add(const QString &nick);
    void tempChanged() const;

    ControlValues &m_controls;
    QStringList m_temp;
    std::function<void(const QStringList &)> m_tempListener;
};

} // namespace quor
