/*
 * Computes positions and widths of the statistics labels from left to right, measuring text
 * through the caller's width function. Each column needs two passes, because a value can be
 * right-aligned only once the wider caption and wider value of both rows are known.
 */
#include "StatsLayout.h"

#include "Statistics.h"

#include <algorithm>

namespace quor {

QString StatsLayout::captionText(int column, int row)
{
    static const char *const texts[3][2] = {
        { "Награблено:", "Награблено руды:" },
        { "У наперсточника:", "Руды в час (сред.):" },
        { "В метро:", "Всего:" },
    };
    return QString::fromUtf8(texts[column][row]);
}

StatsLayout StatsLayout::compute(
    const Statistics &stats, const std::function<int(const QString &)> &width)
{
    const int numbers[3][2] = {
        { stats.robbedGold, stats.robbedOre },
        { stats.thimblesOre, stats.orePerHour() },
        { stats.metroOre, stats.totalOre() },
    };
    StatsLayout layout;
    int left = kGap;
    for (int column = 0; column < 3; ++column) {
        int captionRight = left;
        int valueWidth = 0;
        for (int row = 0; row < 2; ++row) {
            Label &caption = layout.captions[column][row];
            caption.text = captionText(column, row);
            caption.x = left;
            caption.width = width(caption.text);
            captionRight = std::max(captionRight, left + caption.width);

            Label &value = layout.values[column][row];
            value.text = QString::number(numbers[column][row]);
            value.width = width(value.text);
            valueWidth = std::max(valueWidth, value.width);
        }
        // With left 5, captions 60 and 80 wide and values 10 and 30 wide, captionRight is 85 and
        // valueRight 120. The values start at 110 and 90, and the next column at 125.
        const int valueRight = captionRight + kGap + valueWidth;
        for (auto &value : layout.values[column])
            value.x = valueRight - value.width;
        left = valueRight + kGap;
    }
    layout.boxWidth = left;
    return layout;
}

} // namespace quor
