// Pictures and the style sheet. Every picture is the same 1×1 GIF; only the names
// ("taxi.jpg", "avatar.png"...) matter to the bot.

#include "areas/Areas.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// The string is built on the first call and lives until the program ends, so returning a reference
// is sound.
const std::string &pixel()
{
    // The length must be given because the data holds zero bytes: without it the string would end
    // at the first one, after 7 bytes. It has to be changed together with the data.
    static const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                 "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                 "\x00\x02\x02\x44\x01\x00;",
        43);
    return gif;
}

// The selectors are class names written in the pages' markup, so a renamed class needs the same
// change here.
const char *styleSheet
    = R"(body { font: 14px/1.4 Tahoma, sans-serif; margin: 0; background: #f4efe6; color: #222; }
.header { background: #433; color: #fff; padding: 6px 12px; }
.topbar { background: #655; color: #fff; padding: 4px 12px; }
.topbar span { margin-right: 12px; }
.menu { padding: 6px 12px; background: #ddd3c4; }
.menu a { margin-right: 12px; }
.content, .site { padding: 12px; }
.error { color: #a00; }
.wanted .bar { display: inline-block; width: 100px; height: 8px; background: #ccc; vertical-align: middle; }
.wanted .fill { height: 8px; background: #a33; }
.stat { display: inline-block; margin-right: 12px; }
.stat .num { margin-left: 4px; }
)";

// Runs every countdown (see html::timer) down to 00:00:00 at the game's speed.
const char *timerScript = R"((function () {
    function two(n) { return (n < 10 ? '0' : '') + n; }
    function clock(s) {
        return two(Math.floor(s / 3600)) + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60);
    }
    var timers = Array.prototype.slice.call(document.querySelectorAll('.timer[data-left]'));
    if (!timers.length)
        return;
    var started = Date.now();
    function tick() {
        var elapsed = (Date.now() - started) / 1000;
        timers.forEach(function (t) {
            var left = Number(t.dataset.left) - elapsed * Number(t.dataset.speed || 1);
            var text = clock(Math.max(0, Math.ceil(left)));
            if (t.textContent !== text)
                t.textContent = text;
        });
    }
    tick();
    setInterval(tick, 250);
})();
)";

} // namespace

// These routes are of the kind Site, not PlayerPage as in the areas that need a player, and their
// handlers ignore the context.
void registerAssets(Router &router)
{
    // The wildcard takes any name, so a page can use a new picture without a new route.
    router.add(RouteKind::Site, "GET", "/img/*",
        [](PageContext &) { return Reply::binary(pixel(), "image/gif"); });
    router.add(RouteKind::Site, "GET", "/css/game.css",
        [](PageContext &) { return Reply::binary(styleSheet, "text/css; charset=utf-8"); });
    // The script works out the time left from the moment it started instead of subtracting at each
    // tick, so late ticks do not add up to an error. With data-left 300 and data-speed 60 it
    // reaches 00:00:00 after 5 real seconds and stays there.
    router.add(RouteKind::Site, "GET", "/js/timers.js",
        [](PageContext &) { return Reply::binary(timerScript, "text/javascript; charset=utf-8"); });
    // Browsers ask for this address by themselves, outside /img/, so it needs its own route.
    router.add(RouteKind::Site, "GET", "/favicon.ico",
        [](PageContext &) { return Reply::binary(pixel(), "image/gif"); });
}

} // namespace quor::practice
