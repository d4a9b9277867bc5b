// The quest panel's page script (/js/quests.js): jobDo sends the step's form; the "+"
// beside the tonus opens the game's tonus dialog (jobShowTonusAlert). The dialog is built
// like every dialog of the game: its buttons call the dialog's callbacks by number
// (callbacks[0] restores the tonus for 10 ore when the game offers it today, the last one
// closes the dialog).

#include "areas/Quests.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

const char *questScript = R"js((function () {
    'use strict';
    var me = document.currentScript;
    var offered = me && me.dataset.restore === '1';
    var max = me ? me.dataset.max : '';

    function send(id) {
        var form = document.getElementById(id);
        if (form)
            form.submit();
    }
    function close(button) {
        var dialog = button ? button.closest('.alert') : document.getElementById('alert-tonus');
        if (dialog)
            dialog.remove();
    }
    function button(n, caption) {
        return '<button class="button" onclick=\'callbacks[' + n + '](this, {"alert":"tonus"})\'>'
            + '<span class="f"><i class="rl"></i><i class="bl"></i><div class="c">' + caption
            + '</div></span></button>';
    }

    window.jobDo = function () { send('jobForm'); };
    window.jobShowTonusAlert = function () {
        close(null);
        var dialog = document.createElement('div');
        dialog.className = 'alert';
        dialog.id = 'alert-tonus';
        var text, buttons;
        if (offered) {
            window.callbacks = [function () { send('tonusForm'); }, close];
            text = 'Восстановить тонус полностью?';
            buttons = button(0, 'Восстановить <span class="tonus">+' + max
                + '<i></i></span> - <span class="ruda">10<i></i></span>')
                + '&nbsp; &nbsp;' + button(1, 'Закрыть');
        } else {
            window.callbacks = [close];
            text = 'Сегодня вы уже восстанавливали тонус.';
            buttons = button(0, 'Закрыть');
        }
        dialog.innerHTML = '<h3>Тонус</h3><p>' + text + '</p><div class="actions">' + buttons
            + '</div>';
        document.body.appendChild(dialog);
    };
})();
)js";

} // namespace

namespace quests {

void registerScript(Router &router)
{
    router.add(RouteKind::Site, "GET", "/js/quests.js",
        [](PageContext &) { return Reply::binary(questScript, "text/javascript; charset=utf-8"); });
}

} // namespace quests
} // namespace quor::practice
