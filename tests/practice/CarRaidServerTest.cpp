// Raid days and the cars as the server plays them, below the pages: the taxi on every
// page while the day lasts, the Arbat's stand with its bonus, trips on fuel and game
// time, the points they earn, the car choice and the refuelling at the car's page.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

class CarRaidServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    // The control path applies its keys in their sorted order: keys whose order
    // matters go in separate calls.
    std::string stand() { return m_browser->get("/arbat/").body; }
    // A form of the stand, then the page it comes back to.
    std::string send(const std::string &path, const httplib::Params &form = {})
    {
        const Page sent = m_browser->post(path, form);
        EXPECT_EQ(sent.status, 303) << path;
        return m_browser->get(sent.location).body;
    }
};

TEST_F(CarRaidServerTest, TheTaxiLeadsToTheArbatOnEveryPageWhileTheDayLasts)
{
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "taxi.jpg"));
    EXPECT_FALSE(contains(stand(), "Бомбила"));
    set("raidday=1&raid.ends=600");
    for (const char *path :
        { "/player/", "/alley/", "/square/", "/arbat/", "/automobile/car/1/" }) {
        const std::string body = m_browser->get(path).body;
        EXPECT_TRUE(contains(body, "<a href=\"/arbat/\"><img src=\"/img/taxi.jpg\"")) << path;
    }
    EXPECT_TRUE(contains(stand(), "Бомбить - 60 мин."));
    set("advance=600");
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "taxi.jpg"));
    EXPECT_FALSE(contains(stand(), "Бомбила"));
    EXPECT_EQ(value("raidday"), "0");
}

TEST_F(CarRaidServerTest, TheBonusIsTakenOnceADay)
{
    set("raidday=1&raid.points=7&raid.bonus=5");
    EXPECT_TRUE(contains(stand(), "Баллов набрано: <b>7</b>"));
    EXPECT_FALSE(contains(stand(), "button disabled"));
    const std::string after = send("/arbat/taxi/bonus/");
    EXPECT_TRUE(contains(after, "Баллов набрано: <b>12</b>"));
    EXPECT_TRUE(contains(after, "<div class=\"button disabled\">"));
    send("/arbat/taxi/bonus/");
    EXPECT_EQ(value("raid.points"), "12");
    // A new raid day has a new bonus.
    set("raidday=0");
    set("raidday=1");
    EXPECT_FALSE(contains(stand(), "button disabled"));
}

TEST_F(CarRaidServerTest, ATripTakesFuelAndGameTimeAndEarnsPointsAtItsEnd)
{
    set("raidday=1&raid.trip=1200&raid.tripfuel=15&raid.trippoints=10&raid.cars=none");
    set("raid.car=Волга; tank=40; fuel=30");
    const std::string running = send("/arbat/taxi/trip/");
    EXPECT_TRUE(contains(running,
        "<span class=\"label\">В пути:</span><span class=\"timer\" "
        "timer=\"1200\">00:20:00</span>"));
    EXPECT_FALSE(contains(running, "Бомбить -"));
    EXPECT_EQ(value("raid.fuel"), "15");
    // A second trip does not start while one runs.
    send("/arbat/taxi/trip/");
    EXPECT_EQ(value("raid.trips"), "1");
    set("advance=1200");
    EXPECT_EQ(value("raid.points"), "10");
    EXPECT_TRUE(contains(stand(), "Бомбить - 20 мин."));
    send("/arbat/taxi/trip/");
    EXPECT_EQ(value("raid.fuel"), "0");
    set("advance=1200");
    const std::string empty = send("/arbat/taxi/trip/");
    EXPECT_TRUE(contains(empty, "С пустым баком далеко не уедешь."));
    EXPECT_TRUE(contains(empty, "Бомбить - 20 мин."));
    EXPECT_EQ(value("raid.trips"), "2");
    EXPECT_EQ(value("raid.points"), "20");
    // The notice is shown once.
    EXPECT_FALSE(contains(stand(), "С пустым баком"));
}

TEST_F(CarRaidServerTest, TheCarsPageFillsTheTankForItsPrice)
{
    set("raidday=1&money=150&raid.fuelprice=100&raid.cars=none");
    set("raid.car=Волга; tank=40; fuel=0");
    const std::string car = m_browser->get("/automobile/car/1/").body;
    EXPECT_TRUE(contains(car, "Бензин: 0/40"));
    EXPECT_TRUE(contains(car, "<div class=\"c\">Заправка - 100 монет</div>"));
    const std::string full = send("/automobile/car/1/refuel/");
    EXPECT_TRUE(contains(full, "Бак заполнен до верха!"));
    EXPECT_TRUE(contains(full, "Бензин: 40/40"));
    EXPECT_EQ(value("money"), "50");
    EXPECT_EQ(value("raid.refuels"), "1");
    set("raid.cars=none");
    set("raid.car=Волга; tank=40; fuel=0");
    EXPECT_TRUE(contains(send("/automobile/car/1/refuel/"), "Не хватает монет на бензин."));
    EXPECT_EQ(value("money"), "50");
    EXPECT_EQ(m_browser->get("/automobile/car/9/").status, 404);
}

TEST_F(CarRaidServerTest, AnotherCarIsChosenFromTheStandsList)
{
    set("raidday=1");
    set("raid.car=Волга; tank=50");
    set("raid.car=Запорожец; tank=20; fuel=5");
    const std::string body = stand();
    // The stand's car first, then the list of every car.
    const size_t own = body.find("<a href=\"/automobile/car/1/\">Копейка</a>");
    const size_t list = body.find("<div id=\"cars-trip-choose\" hidden>");
    ASSERT_NE(own, std::string::npos);
    ASSERT_NE(list, std::string::npos);
    EXPECT_LT(own, list);
    EXPECT_TRUE(contains(body, "Выбрать другую тачку"));
    EXPECT_TRUE(contains(
        body, "<a href=\"/automobile/car/3/\" onclick=\"return chooseTripCar(3);\">Запорожец</a>"));
    const std::string chosen = send("/arbat/taxi/car/", { { "car", "3" } });
    EXPECT_TRUE(contains(chosen, "<a href=\"/automobile/car/3/\">Запорожец</a>"));
    EXPECT_EQ(value("raid.car"), "3");
    EXPECT_TRUE(contains(send("/arbat/taxi/car/", { { "car", "8" } }), "Такой тачки у вас нет."));
    EXPECT_EQ(value("raid.car"), "3");
}

TEST_F(CarRaidServerTest, BadRaidValuesAreRefused)
{
    for (const char *query : { "raidday=maybe", "raid.trip=-1", "raid.points=x", "raid.car=",
             "raid.car=Волга; tank=0", "raid.car=Волга; colour=red", "raid.cars=all" }) {
        EXPECT_EQ(m_browser->control(std::string("state?") + encodedQuery(query)).status, 400)
            << query;
    }
}

} // namespace
} // namespace quor::practice::test
