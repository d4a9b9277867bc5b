#pragma once

#include <QButtonGroup>
#include <QGroupBox>

namespace quor {

// A group box of radio buttons whose value is the index of the checked item (-1: none),
// like the radio groups of the settings notebook.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged USER true)
public:
    RadioGroup(
        const QString &title, const QStringList &items, int columns = 1, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const { return int(m_group.buttons().size()); }

signals:
    // Emitted on every click of an item and on every change made in code.
    void itemIndexChanged(int index);

private:
    QButtonGroup m_group;
};

} // namespace quor
