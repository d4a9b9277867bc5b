// The street's page script and the game's "/images/" pictures (the ore's icon
// "/images/ico_krist1.png" on the fight result). Every picture is the 1×1 GIF of /img/.

#include "areas/Areas.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// sendForm: the game's buttons are <div>s whose click handler sends a form through the
// form's image button (so the body carries the button's click position), or submits it
// when it has none. The title countdown runs "[hh:mm:ss] …" down to [00:00:00] at the
// game's speed (the script element's data-speed). A fight's result shows once its log
// has played; fightForward() shows it at once.
const char *streetScript = R"((function () {
    'use strict';
    var speed = Number((document.currentScript && document.currentScript.dataset.speed) || 1);

    window.sendForm = function (selector, button, label) {
        var form = document.querySelector(selector);
        if (!form)
            return;
        if (label) {
            var caption = button.querySelector('.c') || button;
            caption.textContent = label;
        }
        var image = form.querySelector('input[type=image]');
        if (image)
            image.click();
        else
            form.submit();
    };
    window.alleyAttack = function (button) { window.sendForm('#attackForm', button, 'Нападаем...'); };
    window.policeFine = function (button) { window.sendForm('#fineForm', button); };
    window.fightForward = function () {
        var log = document.querySelector('.fight-log');
        if (log)
            log.classList.add('finished');
        var result = document.querySelector('.fight-result');
        if (result)
            result.hidden = false;
    };
    if (document.querySelector('.fight-result[hidden]'))
        setTimeout(window.fightForward, Math.max(200, 3000 / speed));

    var match = /^\[(\d+):(\d\d):(\d\d)\] ([\s\S]*)$/.exec(document.title);
    if (!match)
        return;
    var left = Number(match[1]) * 3600 + Number(match[2]) * 60 + Number(match[3]);
    var rest = match[4];
    var started = Date.now();
    function two(n) { return (n < 10 ? '0' : '') + n; }
    function tick() {
        var s = Math.max(0, Math.ceil(left - (Date.now() - started) / 1000 * speed));
        var text = '[' + two(Math.floor(s / 3600)) + ':' + two(Math.floor(s / 60) % 60) + ':'
            + two(s % 60) + '] ' + rest;
        if (document.title !== text)
            document.title = text;
        if (s > 0)
            setTimeout(tick, 250);
    }
    tick();
})();
)";

const std::string &pixel()
{
    static const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                 "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                 "\x00\x02\x02\x44\x01\x00;",
        43);
    return gif;
}

} // namespace

void registerStreetAssets(Router &router)
{
    router.add(RouteKind::Site, "GET", "/js/street.js", [](PageContext &) {
        return Reply::binary(streetScript, "text/javascript; charset=utf-8");
    });
    router.add(RouteKind::Site, "GET", "/images/*",
        [](PageContext &) { return Reply::binary(pixel(), "image/gif"); });
}

} // namespace quor::practice
