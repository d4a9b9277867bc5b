// The metro's page script (/js/metro.js): the buttons send their forms through their
// image buttons; a running search counts down (in the title and in the "timer"
// attribute) at the game's speed; at its end the script asks /metro/result/ what the
// search found, puts it in, hides the welcome when a rat has come and only then shows the
// run-out title. A breaking search stops its countdown halfway and shows the breakdown.

#include "areas/Metro.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

const char *metroScript = R"((function () {
    'use strict';
    var me = document.currentScript;
    var speed = Number((me && me.dataset.speed) || 1);
    var breakAt = me && me.dataset.breakAt ? Number(me.dataset.breakAt) : -1;

    function send(id) {
        var form = document.getElementById(id);
        if (!form)
            return;
        var image = form.querySelector('input[type=image]');
        if (image)
            image.click();
        else
            form.submit();
    }
    window.metroWork = function () { send('workForm'); };
    window.metroSearchRat = function () { send('ratSearchForm'); };
    window.metroDig = function () { send('digForm'); };
    window.metroLeave = function () { send('leaveForm'); };
    window.metroLeave2 = function () { send('ratLeaveForm'); };
    window.metroAttackRat = function () { send('ratAttackForm'); };

    var timer = document.getElementById('metrodig');
    var left = timer ? Number(timer.getAttribute('timer')) : -1;
    if (!(left >= 0))
        return;
    var started = Date.now();
    function two(n) { return (n < 10 ? '0' : '') + n; }
    function clock(s) {
        return two(Math.floor(s / 3600)) + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60);
    }
    function finish(broken) {
        fetch('/metro/result/', { credentials: 'same-origin' })
            .then(function (reply) { return reply.text(); })
            .then(function (markup) {
                var result = document.getElementById('metro-result');
                result.innerHTML = markup;
                if (broken)
                    return;
                if (result.querySelector('.rat-found'))
                    document.getElementById('welcome-no-rat').style.display = 'none';
                timer.setAttribute('timer', '-1');
                timer.textContent = clock(0);
                document.title = '[' + clock(0) + '] Метро';
            });
    }
    function tick() {
        var s = Math.max(0, Math.ceil(left - (Date.now() - started) / 1000 * speed));
        if (breakAt >= 0 && s <= breakAt) {
            finish(true);
            return;
        }
        if (s === 0) {
            finish(false);
            return;
        }
        var title = '[' + clock(s) + '] Метро';
        if (document.title !== title)
            document.title = title;
        timer.textContent = clock(s);
        setTimeout(tick, 250);
    }
    tick();
})();
)";

} // namespace

void registerMetroScript(Router &router)
{
    router.add(RouteKind::Site, "GET", "/js/metro.js",
        [](PageContext &) { return Reply::binary(metroScript, "text/javascript; charset=utf-8"); });
}

} // namespace quor::practice
