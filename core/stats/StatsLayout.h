#pragma once

#include <QString>

#include <array>
#include <functional>

namespace quor {

class Statistics;

// Where the twelve labels of the statistics box go: three columns of two rows, each a
// caption followed by its value. The columns move with the widths of the numbers: in a
// column the two values are right-aligned with each other, the wider one starting a
// gap after the wider caption, and the next column starting a gap after the values.
struct StatsLayout {
    struct Label {
        QString text;
        int x = 0;
        int width = 0;
    };
    // [column][row]: row 0 the upper, row 1 the lower one.
    std::array<std::array<Label, 2>, 3> captions;
    std::array<std::array<Label, 2>, 3> values;
    int boxWidth = 0;

    static constexpr int kGap = 5;

    // width(text) is the pixel width of a label holding text.
    static StatsLayout compute(
        const Statistics &stats, const std::function<int(const QString &)> &width);

    static QString captionText(int column, int row);
};

} // namespace quor
