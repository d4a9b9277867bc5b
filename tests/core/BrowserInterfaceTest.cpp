/*
 * Checks that a browser holds one change listener, the one set last. The stub below gives fixed
 * answers to the queries and reports a change from navigate(), so a test can trigger the listener
 * at will without a real page.
 */
#include "browser/Browser.h"

#include <gtest/gtest.h>

namespace {

// A browser whose load state changes on demand, to check that the change listener
// reaches whoever waits.
class NotifyingBrowser : public quor::Browser {
public:
    void navigate(const QString &) override { notifyChanged(); }
    bool isLoaded() const override { return true; }
    bool hasDocument() const override { return true; }
    std::optional<QString> pageText() override { return QString(); }
    std::optional<QString> pageSource() override { return QString(); }
    QString location() const override { return {}; }
    std::optional<std::vector<QStringList>> enumerate(
        Collection, const std::vector<Property> &) override
    {
        return std::vector<QStringList>();
    }
    Outcome act(Collection, int, Action) override { return Outcome::Refused; }
    Outcome setValue(Collection, int, const QString &) override { return Outcome::Refused; }
    Outcome selectIndex(Collection, int, int) override { return Outcome::Refused; }
    void stop() override { }
    bool execScript(const QString &) override { return false; }
    void back() override { }
    void forward() override { }
};

TEST(Browser, ChangeListenerIsReplacedNotStacked)
{
    NotifyingBrowser browser;
    int first = 0;
    int second = 0;
    browser.setChangeListener([&] { ++first; });
    browser.navigate({});
    // Setting the second listener has to drop the first. The first navigate() brings `first` to 1,
    // the next one raises only `second`; if listeners were stacked, `first` would end at 2.
    browser.setChangeListener([&] { ++second; });
    browser.navigate({});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
