/*
 * Answers whether a nick was already dealt with, from a lasting list in the control values and a
 * temporary one in memory.
 */
#include "huntclub/VictimMemory.h"

#include "settings/ControlValues.h"

namespace quor {

const QString VictimMemory::OKListNotAttack = QStringLiteral("OKListNotAttack");

VictimMemory::VictimMemory(ControlValues &controls)
    : m_controls(controls)
{ }

bool VictimMemory::remembered(const QString &nick) const
{
    return m_controls.lines(OKListNotAttack).contains(nick) || m_temp.contains(nick);
}

void VictimMemory::add(const QString &nick)
{
    // Read afresh each time, so lines edited by the person in between are kept.
    QStringList lines = m_controls.lines(OKListNotAttack);
    lines.append(nick);
    m_controls.setLines(OKListNotAttack, lines);
}

void VictimMemory::addUnsuitable(const QString &nick)
{
    add(nick);
    if (m_controls.lines(OKListNotAttack).size() > MaxLines)
        m_controls.setLines(OKListNotAttack, {});
}

void VictimMemory::addLost(const QString &nick)
{
    add(nick);
}

void VictimMemory::addTemp(const QString &nick)
{
    m_temp.append(nick);
    tempChanged();
}

void VictimMemory::clearTemp()
{
    m_temp.clear();
    tempChanged();
}

void VictimMemory::tempChanged() const
{
    // Calling an empty std::function would throw.
    if (m_tempListener)
        m_tempListener(m_temp);
}

} // namespace quor
