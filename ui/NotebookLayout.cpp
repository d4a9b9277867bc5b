/*
 * Describes the settings notebook as plain data: pages made of rows, rows made of items, with
 * groups and columns holding rows of their own. Small helpers fill in one item each, the page
 * functions nest their results, and notebookLayout() gathers the pages once into a table that
 * NotebookBuilder turns into widgets. No widget is created here. The object names given to the
 * items become the keys of the builder's control map and its option list, so a name must be unique
 * and must stay exactly as other code spells it. The order of pages, rows and items is the order
 * on screen and in the option list.
 */
#include "NotebookLayout.h"

namespace quor {

namespace {

using Kind = LayoutItem::Kind;
using Rows = std::vector<LayoutRow>;

// A width of 0 leaves the label at its natural size; a positive one is a minimum, which lines up
// what follows in rows that share no grid. A name puts the label in the builder's control map, so
// its text can be set later, but a label does not become an option.
LayoutItem label(const QString &text, int width = 0, const QString &name = {})
{
    LayoutItem item;
    item.kind = Kind::Label;
    item.text = text;
    item.width = width;
    item.name = name;
    return item;
}

// Zero means "not set" for both numbers: no typing limit, and a width worked out by the builder. A
// limit of 4 then gives a box of 14 + 9 * 4 = 50 pixels, and no limit gives 160.
LayoutItem edit(const QString &name, int maxLength = 0, bool digitsOnly = false, int width = 0)
{
    LayoutItem item;
    item.kind = Kind::Edit;
    item.name = name;
    item.maxLength = maxLength;
    item.digitsOnly = digitsOnly;
    item.width = width;
    return item;
}

// The digits rule becomes a validator on the widget, which also accepts an empty box. Code that
// reads such a value must therefore expect an empty text as well as a number.
LayoutItem digits(const QString &name, int maxLength)
{
    return edit(name, maxLength, true);
}

// A box for passing input rather than a setting: with `option` false it is still found by name in
// the control map but is left out of the option names.
LayoutItem input(const QString &name)
{
    LayoutItem item = edit(name, 0, false, 160);
    item.option = false;
    return item;
}

LayoutItem check(const QString &name, const QString &caption)
{
    LayoutItem item;
    item.kind = Kind::Check;
    item.name = name;
    item.text = caption;
    return item;
}

// With typing on, the items are only suggestions and the user may enter another text, so readers
// of the value cannot count on finding it in the list. Width 0 gives a minimum of 70 pixels that
// may grow with the contents; a positive width is fixed.
LayoutItem combo(const QString &name, const QStringList &items, bool typing = true, int width = 0)
{
    LayoutItem item;
    item.kind = Kind::Combo;
    item.name = name;
    item.items = items;
    item.typing = typing;
    item.width = width;
    return item;
}

// For values that the user must pick from the list. The width is the third argument here but the
// fourth of combo(), after the typing flag, so the two calls are not interchangeable.
LayoutItem fixedCombo(const QString &name, const QStringList &items, int width = 0)
{
    return combo(name, items, false, width);
}

// The title goes into the item's text and the captions into its items; the builder hands both to
// RadioGroup together with the column count. The whole group is one control with one name, so it
// makes one option and not one for each button.
LayoutItem radio(
    const QString &name, const QString &title, const QStringList &items, int columns = 1)
{
    LayoutItem item;
    item.kind = Kind::Radio;
    item.name = name;
    item.text = title;
    item.items = items;
    item.columns = columns;
    return item;
}

// Passing false for `option` makes a list that can be found by name but is not among the options,
// as for the temporary list on the hunting club page.
LayoutItem lines(const QString &name, bool option = true)
{
    LayoutItem item;
    item.kind = Kind::Lines;
    item.name = name;
    item.option = option;
    return item;
}

// Range and size are not part of the table: the builder gives each slider the values 0 to 255 and
// a width of 260 pixels.
LayoutItem track(const QString &name)
{
    LayoutItem item;
    item.kind = Kind::Track;
    item.name = name;
    return item;
}

// A button has no value to keep, so it is no option; its name serves for finding it in the control
// map and connecting its click.
LayoutItem button(const QString &name, const QString &caption)
{
    LayoutItem item;
    item.kind = Kind::Button;
    item.name = name;
    item.text = caption;
    item.option = false;
    return item;
}

// The rows get a grid of their own inside the box, so their columns are independent of the rows
// around the group. The name comes last because few groups need one; without it the box is not
// entered in the control map, though its named children are.
LayoutItem group(const QString &title, Rows rows, const QString &name = {})
{
    LayoutItem item;
    item.kind = Kind::Group;
    item.text = title;
    item.name = name;
    item.rows = std::move(rows);
    return item;
}

// A frame without border, title or margins that lets several rows stand in one place of a row.
// Mind the brace levels: { { a }, { b } } is two rows, one below the other, while { { a, b } } is
// a single row with two items.
LayoutItem column(Rows rows)
{
    LayoutItem item;
    item.kind = Kind::Column;
    item.rows = std::move(rows);
    return item;
}

// Both ends are included when the step hits them: numbers(10, 100, 10, "%") gives ten texts from
// "10%" to "100%". The step must be positive, or the loop would not advance towards its end. If
// `from` is greater than `to`, the list is empty.
QStringList numbers(int from, int to, int step = 1, const QString &suffix = {})
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list << QString::number(n) + suffix;
    return list;
}

// Shared by four radio groups on the page of actions, and copied with another first entry for the
// fifth, so a change of order or wording here shows in all of them. The list is filled during
// start-up, so notebookLayout() must not be called from the static initialisers of another source
// file.
const QStringList kFinishItems = {
    QStringLiteral("Проигнорировать"),
    QStringLiteral("Вывести сообщение"),
    QStringLiteral("Воспроизвести аудио-файл "),
    QStringLiteral("Вывести сообщение и воспроизвести аудио-файл"),
};

// A characteristic limit: caption, "от" box, "до" box.
LayoutRow range(const QString &caption, const QString &from, const QString &to, int maxLength,
    bool digitsOnly, int captionWidth = 110)
{
    // Five plain items, so several ranges in one group fall into the same five columns and their
    // boxes line up. The default caption width of 110 is a minimum; a group with a single range
    // passes 0 to keep its caption tight.
    return { label(caption, captionWidth), label(QStringLiteral("от")),
        edit(from, maxLength, digitsOnly), label(QStringLiteral("до")),
        edit(to, maxLength, digitsOnly) };
}

// A pair of delays in seconds on the page "Задержки".
LayoutRow delayRow(
    const QString &caption, const QString &from, const QString &to, const QString &hint = {})
{
    // The boxes take up to 3 characters and have no digit filter, so a text that is not a whole
    // number can be typed. Code that reads them has to cope with that.
    LayoutRow row { label(caption, 370), edit(from, 3), label(QStringLiteral("-")), edit(to, 3),
        label(QStringLiteral("сек.")) };
    // Without a hint the row keeps five items and with one it has six. Rows of different length
    // may share a grid, because the builder sizes it by the longest plain row and leaves the
    // missing cells empty.
    if (!hint.isEmpty())
        row.push_back(label(hint));
    return row;
}

// The groups are built first as named locals and only placed in the return statement, so moving a
// group on the page means changing that statement alone. Copying the locals into the rows is
// harmless, as they are plain data and not widgets.
LayoutPage generalPage()
{
    // The first row pairs the search type with its list; the second is a box row with the limits
    // on the left and two stacked groups on the right. Health takes digits only, while the rows
    // from strength to charisma accept any 4 characters. Label93 has no text in the table, so it
    // stays blank until code finds it by name and fills it.
    const LayoutItem alleys = group(QStringLiteral("Закоулки "),
        { { label(QStringLiteral("Тип поиска:")),
              combo(QStringLiteral("SelectTypeSearchEdit"),
                  { QStringLiteral("Искать равных"), QStringLiteral("Искать слабых"),
                      QStringLiteral("Искать сильных"),
                      QStringLiteral("Поиск по  приметам (только для мажоров)") },
                  true, 260) },
            { group(QStringLiteral("Ограничения по характеристикам противника"),
                  { range(QStringLiteral("Здоровье:"), QStringLiteral("OgrEnemyHPFromEdit"),
                        QStringLiteral("OgrEnemyHPToEdit"), 4, true),
                      range(QStringLiteral("Сила:"), QStringLiteral("OgrEnemyStrFromEdit"),
                          QStringLiteral("OgrEnemyStrToEdit"), 4, false),
                      range(QStringLiteral("Ловкость:"), QStringLiteral("OgrEnemyDexFromEdit"),
                          QStringLiteral("OgrEnemyDexToEdit"), 4, false),
                      range(QStringLiteral("Выносливость:"),
                          QStringLiteral("OgrEnemyStaminaFromEdit"),
                          QStringLiteral("OgrEnemyStaminaToEdit"), 4, false),
                      range(QStringLiteral("Хитрость:"), QStringLiteral("OgrEnemyCunningFromEdit"),
                          QStringLiteral("OgrEnemyCunningToEdit"), 4, false),
                      range(QStringLiteral("Внимательность:"),
                          QStringLiteral("OgrEnemyAttentivenessFromEdit"),
                          QStringLiteral("OgrEnemyAttentivenessToEdit"), 4, false),
                      range(QStringLiteral("Харизма:"), QStringLiteral("OgrEnemyCharismaFromEdit"),
                          QStringLiteral("OgrEnemyCharismaToEdit"), 4, false) }),
                column({ { group(QStringLiteral("Поиск по сумме характеристик"),
                             { { check(QStringLiteral("SearchOnSumCharacteristicsEdit"),
                                   QStringLiteral("Включить")) },
                                 { label({}, 0, QStringLiteral("Label93")) },
                                 { edit(QStringLiteral("SearchOnSumCharacteristicsValueEdit"), 9) },
                                 { label(
                                     QStringLiteral("Ограничения на характеристики действовать не "
                                                    "будут")) },
                                 { label(QStringLiteral("Ограничение по уровню задается в соседней "
                                                        "секции")) } }) },
                    { group(QStringLiteral("Ограничение по уровню"),
                        { range(QStringLiteral("Уровень:"), QStringLiteral("OgrEnemyLvlFromEdit"),
                            QStringLiteral("OgrEnemyLvlToEdit"), 3, true, 0) }) } }) } });

    // The section "[Server]" of the settings file: until they are set, nothing starts.
    const LayoutItem server = group(QStringLiteral("Сервер"),
        { { label(QStringLiteral("Игра:"), 120), edit(QStringLiteral("GameEdit"), 0, false, 280) },
            { label(QStringLiteral("Сайт разработчика:"), 120),
                edit(QStringLiteral("MakerEdit"), 0, false, 280) },
            { label(QStringLiteral("Страница партнёра:"), 120),
                edit(QStringLiteral("PartnerEdit"), 0, false, 280) } },
        QStringLiteral("ServerGroup"));

    // The section "[Notify]": the chosen notices also go to an address (a phone's
    // notification service, a chat bot), and the daily history files are kept so long.
    const LayoutItem notify = group(QStringLiteral("Оповещения и история"),
        { { label(QStringLiteral("Webhook (http/https):"), 120),
              edit(QStringLiteral("WebhookEdit"), 0, false, 280) },
            { label(QStringLiteral("Хранить историю, дней:"), 120),
                edit(QStringLiteral("HistoryDaysEdit"), 4, true, 60) } },
        QStringLiteral("NotifyGroup"));

    // The note is a row with one item, so it spans the whole grid; as part of a longer row, its
    // length would widen the first column and push the two boxes far to the right.
    const LayoutItem autologin = group(QStringLiteral("Автологин"),
        { { label(QStringLiteral("Данную форму заполнять необязательно. Вы можете вручную войти в "
                                 "игру.")) },
            { label(QStringLiteral("E-mail:"), 60),
                edit(QStringLiteral("EmailEdit"), 0, false, 220) },
            { label(QStringLiteral("Пароль:"), 60), [] {
                 // edit() has no parameter for hidden input, so a lambda called on the spot makes
                 // the item, sets the flag and returns it inside the braces. The builder then
                 // shows the typed characters masked; in all other ways it is an ordinary named
                 // edit box.
                 LayoutItem password = edit(QStringLiteral("PasswordEdit"), 0, false, 220);
                 password.password = true;
                 return password;
             }() } });

    // One row of four controls that reads as a sentence, so the order of the items carries the
    // meaning. The amount takes 5 characters of any kind, and the list of hours allows typing too,
    // so neither is sure to hold one of the expected forms.
    const LayoutItem fastFood = group(QStringLiteral("Шаурбургерс "),
        { { check(QStringLiteral("WorkInShayrbEdit"), QStringLiteral("Если монет меньше чем ")),
            edit(QStringLiteral("GoldForWorkShayrbEdit"), 5),
            label(QStringLiteral(", то работать в шаурбургерсе")),
            combo(QStringLiteral("TimeWorkInShayrbEdit"),
                { QStringLiteral("1 час"), QStringLiteral("2 часа"), QStringLiteral("3 часа"),
                    QStringLiteral("4 часа"), QStringLiteral("5 часов"), QStringLiteral("6 часов"),
                    QStringLiteral("7 часов"), QStringLiteral("8 часов") }) } });

    // The list runs over six values, "-1", "0", "1", "2", "3" and "4", and refuses typing. The
    // note below tells the user to choose -1, so that entry has to stay in the list.
    const LayoutItem militia = group(QStringLiteral("Милиция"),
        { { label(QStringLiteral("Нападать при уровне розыска не выше:")),
              fixedCombo(QStringLiteral("LevelMilitiaEdit"), numbers(-1, 4)) },
            { label(QStringLiteral("Если вы не хотите рисковать, то нужно выставлять -1.")) },
            { check(QStringLiteral("MilitiaBribeEdit"), QStringLiteral("Дать взятку")) },
            { check(QStringLiteral("MilitiaNotAttackEdit"),
                QStringLiteral("Не нападать до снижения")) } });

    // The group itself is named, so code can reach the whole box, for instance to hide or disable
    // it with its contents. Being a group, it is in the control map but not among the option
    // names.
    const LayoutItem parrot = group(QStringLiteral("Автоматическая покупка попугая"),
        { { check(QStringLiteral("BuyParrotEdit"), QStringLiteral("Покупать попугая")) },
            { label(QStringLiteral("Оставлять на счету не менее:")),
                digits(QStringLiteral("MinGoldForBuyParrotEdit"), 5),
                label(QStringLiteral("монет")) } },
        QStringLiteral("ParrotGroup"));

    // A single check box in a row of its own; the group adds only the frame and the title.
    const LayoutItem kubovich = group(QStringLiteral("Кубович"),
        { { check(QStringLiteral("PlayWithKubovichEdit"),
            QStringLiteral("Крутить барабан бесплатно (если есть возможность).")) } });

    // The first two check boxes stand alone and span the grid. The last two rows have three items
    // each and share columns, so the number box and the list of cars start at the same place. That
    // list suggests 1 to 20 but lets the user type another text.
    const LayoutItem cars = group(QStringLiteral("Машины"),
        { { check(QStringLiteral("BombCarEdit"), QStringLiteral("Бомбить по понедельникам")) },
            { check(QStringLiteral("RefuelCarEdit"), QStringLiteral("Заправлять машину")) },
            { check(QStringLiteral("StopBombCarAfterEdit"),
                  QStringLiteral("Не бомбить после набора ")),
                digits(QStringLiteral("StopBombCarValueEdit"), 6),
                label(QStringLiteral("баллов")) },
            { check(QStringLiteral("BombCarSelectAllowEdit"), QStringLiteral("Бомбить на")),
                combo(QStringLiteral("BombCarSelectEdit"), numbers(1, 20)),
                label(QStringLiteral("машине")) } });

    // Two rows with one check box each, so neither is placed in a shared column and the length of
    // one caption does not affect the other.
    const LayoutItem quests = group(QStringLiteral("Задания"),
        { { check(QStringLiteral("QuestsEdit"), QStringLiteral("Выполнять задания")) },
            { check(QStringLiteral("RecTonusEdit"),
                QStringLiteral("Восстанавливать тонус за 10 руды один раз в сутки.")) } });

    // The page is three lines: server and notices stacked beside the login, then the alleys beside
    // four small groups, then the last two groups. Each line is laid out by itself, so the halves
    // of different lines need not line up. The flag true asks the builder for a scroll area, which
    // this tall page needs on a small screen.
    return { QStringLiteral("Общие"), true,
        { { column({ { server }, { notify } }), autologin },
            { alleys, column({ { militia }, { kubovich }, { quests }, { parrot } }) },
            { fastFood, cars } } };
}

LayoutPage healingPage()
{
    // Ten bare numbers from "10" to "100". The percent sign is a separate label behind each list,
    // so the value of the control is the number alone, unlike the lists on the patrol and metro
    // pages, whose texts end in "%".
    const QStringList percents = numbers(10, 100, 10);
    // The rows with a threshold have three items each and share columns, so the lists stand in
    // line under one another. The check box for buying stands alone and spans them. The radio
    // group is a box, so it gets a line of its own inside its group.
    return { QStringLiteral("Лечение"), true,
        { { group(QStringLiteral("Лечение персонажа"),
              { { check(QStringLiteral("DrinkHPBottle1Edit"),
                      QStringLiteral("Пить микстуру если здоровье меньше ")),
                    fixedCombo(QStringLiteral("DrinkHPBottle1IfPercentEdit"), percents),
                    label(QStringLiteral("%")) },
                  { check(QStringLiteral("DrinkHPBottle2Edit"),
                        QStringLiteral("Пить сироп если здоровье меньше ")),
                      fixedCombo(QStringLiteral("DrinkHPBottle2IfPercentEdit"), percents),
                      label(QStringLiteral("%")) },
                  { check(QStringLiteral("BuyHPBottlesEdit"),
                      QStringLiteral("Покупать лекарства, если закончились")) },
                  { label(QStringLiteral("Не нападать если здоровье меньше")),
                      fixedCombo(QStringLiteral("MinPercentForFightEdit"), percents),
                      label(QStringLiteral("%")) } }) },
            { group(QStringLiteral("Травмы"),
                { { check(QStringLiteral("TreatInjuriesEdit"),
                      QStringLiteral("Лечить травмы за мед.")) },
                    { radio(QStringLiteral("FlagIfInjuryEdit"),
                        QStringLiteral("Если лечение за мед отключено или не хватает меда"),
                        { QStringLiteral("Добывать руду"),
                            QStringLiteral("Работать в шаурбургерсе") }) } }) } } };
}

LayoutPage petsPage()
{
    // Built again here because the list on the healing page is local to that function. A change to
    // the steps on one page does not reach the other.
    const QStringList percents = numbers(10, 100, 10);
    // The list of pets has a fixed width of 150 and refuses typing, so its value starts out as one
    // of three texts. The money box takes up to 9 digits, which gives 14 + 9 * 9 = 95 pixels; the
    // largest value, 999999999, still fits in a 32-bit int.
    return { QStringLiteral("Питомцы"), true,
        { { group(QStringLiteral("Лечение питомца"),
              { { check(QStringLiteral("UseForage1Edit"),
                      QStringLiteral("Кормить кормом (+100%) если здоровья меньше  ")),
                    fixedCombo(QStringLiteral("PercentForage1Edit"), percents),
                    label(QStringLiteral("%")) },
                  { check(QStringLiteral("UseForage2Edit"),
                        QStringLiteral("Кормить кормом (+50%) если здоровья меньше  ")),
                      fixedCombo(QStringLiteral("PercentForage2Edit"), percents),
                      label(QStringLiteral("%")) },
                  { check(QStringLiteral("BuyForageEdit"),
                      QStringLiteral("Покупать корм, если закончился")) } }) },
            { group(QStringLiteral("Дрессировка питомца"),
                { { check(QStringLiteral("TrainPetEdit"), QStringLiteral("Дрессировать")),
                      fixedCombo(QStringLiteral("PetNEdit"),
                          { QStringLiteral("первого питомца"), QStringLiteral("второго питомца"),
                              QStringLiteral("третьего питомца") },
                          150) },
                    { check(QStringLiteral("TrainTargetingEdit"), QStringLiteral("Нацеленность")) },
                    { check(QStringLiteral("TrainDevotionEdit"), QStringLiteral("Преданность")) },
                    { check(QStringLiteral("TrainSolidityEdit"), QStringLiteral("Массивность")) },
                    { label(QStringLiteral("Оставлять на счету не менее:")),
                        digits(QStringLiteral("TrainPetLeftMoneyEdit"), 9),
                        label(QStringLiteral("монет")) } }) } } };
}

LayoutPage patrolPage()
{
    // The duration list has twelve texts from "10 мин" to "120 мин", and the suffix with its
    // leading space belongs to the value, so a reader has to strip it to get the number. Both
    // lists allow typing, so the suffix may also be absent. The eighteen regions are one control,
    // laid out with a column count of 3.
    return { QStringLiteral("Дружина"), true,
        { { group(QStringLiteral("Дружина"),
            { { check(QStringLiteral("GoToDozorEdit"), QStringLiteral("Патрулировать")),
                  combo(QStringLiteral("DozorTimeEdit"),
                      numbers(10, 120, 10, QStringLiteral(" мин"))) },
                { label(QStringLiteral("Вероятность того, что бот пойдет патрулировать:")),
                    combo(QStringLiteral("DozorProcentEdit"),
                        numbers(10, 100, 10, QStringLiteral("%"))) },
                { check(QStringLiteral("GoToDozorIfLowHPOrLevelMilitiaEdit"),
                    QStringLiteral("Патрулировать если мало здоровья для нападения или "
                                   "высокий уровень розыска")) },
                { radio(QStringLiteral("PatrolRegion"), QStringLiteral("Район патрулирования"),
                    { QStringLiteral("Кремлевский"), QStringLiteral("Звериный"),
                        QStringLiteral("Вокзальный"), QStringLiteral("Винно-заводский"),
                        QStringLiteral("Монеточный"), QStringLiteral("Небоскреб-сити"),
                        QStringLiteral("Промышленный"), QStringLiteral("Телевизионный"),
                        QStringLiteral("Базарный"), QStringLiteral("Парковый"),
                        QStringLiteral("Спальный"), QStringLiteral("Дворцовый"),
                        QStringLiteral("Газовый"), QStringLiteral("Научный"),
                        QStringLiteral("Причальный"), QStringLiteral("Водоохранный"),
                        QStringLiteral("Ханский"), QStringLiteral("Солнечный") },
                    3) } }) } } };
}

LayoutPage metroPage()
{
    // The list of chances joins two runs: 1 to 10 in single steps, then 15 to 100 in steps of 5,
    // which makes 10 + 18 = 28 entries. These texts have no percent sign, while those of the other
    // list in this group do. The two radio groups share one row, which the builder lays out
    // outside the columns and aligns at the top.
    const LayoutItem metro = group(QStringLiteral("Метро"),
        { { check(
              QStringLiteral("GoToMineAfterFightEdit"), QStringLiteral("Спускаться в метро.")) },
            { label(QStringLiteral("Вероятность того, что бот спустится в метро")),
                combo(QStringLiteral("GoToMineProcentEdit"),
                    numbers(10, 100, 10, QStringLiteral("%"))) },
            { check(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"),
                QStringLiteral("Работать в метро, если мало здоровья для нападения или высокий "
                               "уровень розыска")) },
            { label(QStringLiteral("Добывать руду в метро, если вероятность выше или равна:")),
                combo(QStringLiteral("MinProcentForDigInMineEdit"),
                    numbers(1, 10) + numbers(15, 100, 5)) },
            // A row of its own: the three purchases do not take the columns of the
            // captions above.
            { column({ { label(QStringLiteral("Покупать:")),
                check(QStringLiteral("BuyPickEdit"), QStringLiteral("Кирку")),
                check(QStringLiteral("BuyGlassesEdit"), QStringLiteral("Счетчик Гейгера")),
                check(QStringLiteral("BuyHelmetEdit"), QStringLiteral("Шахтерскую каску")) } }) },
            { radio(QStringLiteral("BuyPickForEdit"), QStringLiteral("Покупать кирку за:"),
                  { QStringLiteral("Монеты"), QStringLiteral("Руду") }),
                radio(QStringLiteral("IfRatEdit"), QStringLiteral("При появлении Крысомахи:"),
                    { QStringLiteral("Напасть"), QStringLiteral("Убежать") }) } });

    // The range passes a caption width of 0, as there is no second range to line up with, and
    // allows 5 digits for each level.
    const LayoutItem rats = group(QStringLiteral("Охота на крысомах"),
        { { check(QStringLiteral("SearchRatEdit"), QStringLiteral("Охотиться на крысомах")) },
            range(QStringLiteral("Уровень крысомахи:"), QStringLiteral("SearchRatLevelFromEdit"),
                QStringLiteral("SearchRatLevelToEdit"), 5, true, 0) });

    // The ticket purchases are a group inside the group, so their three columns are separate from
    // those of the rows above, and the long captions there do not move these boxes. The unusual
    // spelling in some object names is part of the key: correcting it here alone would break each
    // lookup by that name.
    const LayoutItem thimbles = group(QStringLiteral("Наперсточник"),
        { { check(
              QStringLiteral("PlayThimbles9Edit"), QStringLiteral("Играть в девять наперстков")) },
            { check(
                QStringLiteral("PlayThimbles3Edit"), QStringLiteral("Играть в два наперстка")) },
            { label(QStringLiteral("Оставлять на счету не менее:")),
                digits(QStringLiteral("MinGoldForPlayThimblesEdit"), 5),
                label(QStringLiteral("монет")) },
            { label(QStringLiteral("Ходить к Моне, если на руках не менее чем:")),
                digits(QStringLiteral("MinGoldFoGoToMonyaEdit"), 5),
                label(QStringLiteral("монет")) },
            { check(QStringLiteral("GoToMonyaForTicketsEdit"),
                QStringLiteral("Ходить к Моне по билетам")) },
            { group(QStringLiteral("Покупать билет к Моне за:"),
                { { check(QStringLiteral("BuyTicketsForMonyaStarsEdit"),
                        QStringLiteral("Звезды, если на руках не менее чем ")),
                      digits(QStringLiteral("MinStarsForBuyTicketMonyaEdit"), 5),
                      label(QStringLiteral("звезд")) },
                    { check(QStringLiteral("BuyTicketsForMonyaWitheTeechsEdit"),
                          QStringLiteral("Зубы, если на руках не менее чем ")),
                        digits(QStringLiteral("MinTeechsForBuyTicketMonyaEdit"), 5),
                        label(QStringLiteral("зубов")) } }) } });

    // The metro group stands on the left and the other two are stacked on the right. Without the
    // column they would be a second and a third box in the same line and make the page much wider.
    return { QStringLiteral("Метро"), true, { { metro, column({ { rats }, { thimbles } }) } } };
}

LayoutPage huntingClubPage()
{
    // Of the two lists at the bottom, the first is an option and the second passes false, so it
    // shows text but stays out of the option names. Each stands in a column with its caption above
    // it; the builder aligns the columns at the top, so the button below the first list does not
    // shift the second.
    return { QStringLiteral("  ОК"), true,
        { { group(QStringLiteral("Охотничий клуб"),
            { { check(
                  QStringLiteral("UseOKEdit"), QStringLiteral("Искать жертв в охотничьем клубе")) },
                { label(QStringLiteral("Количество просматриваемых страниц в ОК:")),
                    fixedCombo(
                        QStringLiteral("OKStrEdit"), numbers(1, 30) << QStringLiteral("30")) },
                { group(QStringLiteral("Ограничение по уровню для ОК"),
                    { range(QStringLiteral("Уровень:"), QStringLiteral("OgrEnemyLvlOKFromEdit"),
                        QStringLiteral("OgrEnemyLvlOKToEdit"), 3, true, 0) }) },
                { label(QStringLiteral("Поиск будет проходить с ограничениями как в закоулках "
                                       "(Настройки > Общие > Закоулки)")) },
                { label(QStringLiteral("Для ненападения на \"своих\" вы также можете "
                                       "использовать белые списки, как и в закоулках.")) },
                { column({ { label(QStringLiteral("Список жертв, которые не подошли под "
                                                  "критерии:")) },
                      { lines(QStringLiteral("OKListNotAttack")) },
                      { button(QStringLiteral("Button11"), QStringLiteral("Очистить список")) } }),
                    column({ { label(QStringLiteral("Не найдены при этом посещении:")) },
                        { lines(QStringLiteral("OKListNotAttackTemp"), false) } }) } }) } } };
}

LayoutPage factoryPage()
{
    // The reserve is one row of five items that reads as a sentence: the first box is the amount
    // of ore and the second the amount of coins. Swapping the two names would swap their meaning
    // without any sign on the screen.
    return { QStringLiteral("Завод"), true,
        { { group(QStringLiteral("Нано-цех"),
            { { check(QStringLiteral("PetrikiEdit"),
                  QStringLiteral("Перерабатывать руду в нано-петрики")) },
                { label(QStringLiteral("Оставлять на счету не менее: ")),
                    digits(QStringLiteral("PetrikiRygEdit"), 5), label(QStringLiteral("руды и")),
                    digits(QStringLiteral("PetrikiGoldEdit"), 5),
                    label(QStringLiteral("монет")) } }) } } };
}

LayoutPage pipelinePage()
{
    // Both limits are lists that refuse typing, so the user cannot enter 0 or a number beyond 16
    // valves or 20 defeats. The two rows have the same shape and fall into three shared columns.
    return { QStringLiteral("Нефтепровод "), true,
        { { group(QStringLiteral("Нефтепровод "),
            { { check(
                  QStringLiteral("OilPipeLineEdit"), QStringLiteral("Нападать на взяточников")) },
                { label(QStringLiteral("Остановится после ")),
                    fixedCombo(QStringLiteral("OilPipeLineValveEdit"), numbers(1, 16)),
                    label(QStringLiteral("вентиля")) },
                { label(QStringLiteral("Остановится после ")),
                    fixedCombo(QStringLiteral("OilPipeLineDefeatsEdit"), numbers(1, 20)),
                    label(QStringLiteral("поражений подряд")) } }) } } };
}

LayoutPage bankPage()
{
    // Two separate thresholds: the first box says above which balance to buy, the second how much
    // must be left afterwards. The nested group has its own grid, and its two rows have the same
    // three parts, so their boxes line up with each other but not with those outside.
    return { QStringLiteral("Банк"), true,
        { { group(QStringLiteral("Покупать руду за монеты"),
            { { check(QStringLiteral("BuyRygInBankEdit"),
                    QStringLiteral("Покупать руду если на счету больше чем ")),
                  digits(QStringLiteral("AmountBuyRygInBankEdit"), 5),
                  label(QStringLiteral("монет")) },
                { label(QStringLiteral("После покупки на счету должно остаться не менее:")),
                    digits(QStringLiteral("AfterBuyRygInBankMinGoldEdit"), 5),
                    label(QStringLiteral("монет")) },
                { group(QStringLiteral("Покупать сертификат за:"),
                    { { check(QStringLiteral("BuyCertificateBuyRygInBankStarsEdit"),
                            QStringLiteral("Звезды, если на руках не менее чем ")),
                          digits(QStringLiteral("BuyCertificateBuyRygInBankIfStarsMoreEdit"), 5),
                          label(QStringLiteral("звезд")) },
                        { check(QStringLiteral("BuyCertificateBuyRygInBankToothsEdit"),
                              QStringLiteral("Зубы, если на руках не менее чем ")),
                            digits(QStringLiteral("BuyCertificateBuyRygInBankIfToothsMoreEdit"), 5),
                            label(QStringLiteral("зубов")) } }) } }) } } };
}

LayoutPage actionsPage()
{
    // The copy shares its data with kFinishItems until the next line writes to it; only then does
    // Qt detach it, so the shared list stays as it was. The captcha group differs in its first
    // choice alone, and the other three keep their positions.
    QStringList captchaItems = kFinishItems;
    captchaItems[0] = QStringLiteral("Только остановить бота");
    // The radio groups stand two to a line, with the captcha group alone on the third. Each is a
    // box, so the builder aligns each pair at the top and shares no columns between the lines. The
    // path box has no typing limit and a fixed width of 420 to leave room for long file names.
    return {
        QStringLiteral("Действия"), true,
        { { group(QStringLiteral("Действия"),
              { { radio(QStringLiteral("FlagIfFinishedFightEdit"),
                      QStringLiteral("При завершении нападения"), kFinishItems),
                    radio(QStringLiteral("FlagIfFinishedDozorEdit"),
                        QStringLiteral("При завершении патрулирования"), kFinishItems) },
                  { radio(QStringLiteral("FlagIfFinishedWorkOnFarmEdit"),
                        QStringLiteral("При завершении работы в шаурбургерсе "), kFinishItems),
                      radio(QStringLiteral("FlagIfFinishedWorkOnMineEdit"),
                          QStringLiteral("После завершения раскопок в метро"), kFinishItems) },
                  { radio(QStringLiteral("FlagIfCaptchaEdit"),
                      QStringLiteral("При появлении капчи"), captchaItems) } }) },
            { group(QStringLiteral("Аудио-файл"),
                { { edit(QStringLiteral("AudioFileEdit"), 0, false, 420),
                    button(QStringLiteral("OpenAudioFileButton"), QStringLiteral("открыть")),
                    button(QStringLiteral("TestAudioFileButton"), QStringLiteral("тест")) } }) } }
    };
}

LayoutPage trainingPage()
{
    // The first check box switches the training as such, and the seven below choose the abilities,
    // but the table sets no link between them: all stay enabled unless other code changes that.
    // The sum to keep takes up to 9 digits, like the one for training a pet.
    return { QStringLiteral("Тренировка"), true,
        { { group(QStringLiteral("Тренировка"),
            { { check(QStringLiteral("TrainAbilitiesEdit"),
                  QStringLiteral("Тренировать способности ")) },
                { check(QStringLiteral("TrainHPEdit"), QStringLiteral("Здоровье")) },
                { check(QStringLiteral("TrainStrEdit"), QStringLiteral("Силу")) },
                { check(QStringLiteral("TrainDexEdit"), QStringLiteral("Ловкость")) },
                { check(QStringLiteral("TrainStaminaEdit"), QStringLiteral("Выносливость")) },
                { check(QStringLiteral("TrainCunningEdit"), QStringLiteral("Хитрость")) },
                { check(
                    QStringLiteral("TrainAttentivenessEdit"), QStringLiteral("Внимательность")) },
                { check(QStringLiteral("TrainCharismaEdit"), QStringLiteral("Харизму")) },
                { label(QStringLiteral("Оставлять на счету не менее:")),
                    digits(QStringLiteral("GOLDForNotTrainEdit"), 9),
                    label(QStringLiteral("монет")) } }) } } };
}

LayoutPage whiteListPage()
{
    // The lists stand side by side, each in a column under its caption. The third column holds
    // only Label47, which has no text in the table but can be found by name and filled, and so
    // reserves a place to the right of the lists. The threshold in the row above is a plain edit
    // box of 5 characters without a digit filter.
    return { QStringLiteral("Белый список"), true,
        { { group(QStringLiteral("Белый список"),
            { { check(QStringLiteral("NotAttackPlayersFromWhiteListEdit"),
                  QStringLiteral("Не нападать на игроков и кланы из белого списка")) },
                { check(QStringLiteral("NotAttackPlayersInClanEdit"),
                    QStringLiteral("Не нападать на игроков состоящих в клане")) },
                { check(QStringLiteral("AutoAddInWhiteListIfReceivedGoldLittleEdit"),
                      QStringLiteral("Автоматически добавлять в белый список игроков, которых "
                                     "ограбили на ")),
                    edit(QStringLiteral("NeedGoldForAddWhiteListEdit"), 5),
                    label(QStringLiteral("монет или меньше.")) },
                { column({ { label(QStringLiteral("Игроков:")) },
                      { lines(QStringLiteral("WhiteListNicks")) } }),
                    column({ { label(QStringLiteral("Кланов:")) },
                        { lines(QStringLiteral("WhiteListClans")) } }),
                    column({ { label({}, 0, QStringLiteral("Label47")) } }) } }) } } };
}

LayoutRow blackListColumn(
    const QString &caption, const QString &list, const QString &input, const QString &add)
{
    // The parameter `input` hides the helper of the same name, so the helper is called by its
    // qualified name. The result is a row holding a single column: caption, list, and below them a
    // box with its button. The list is an option, while the box and the button are not.
    return { column({ { label(caption) }, { lines(list) },
        { LayoutItem(::quor::input(input)), button(add, QStringLiteral("добавить")) } }) };
}

LayoutPage blackListPage()
{
    // Collects the four columns for the bottom line of the page before the page itself is put
    // together.
    LayoutRow listsRow;
    // Each tuple holds the caption, the name of the list, the name of its input box and the name
    // of its button, in the order of blackListColumn's parameters. All four are strings, so the
    // compiler would not notice a swap. The helper returns a row with one item, and front() takes
    // that item out so that the three columns end up side by side in one row.
    for (const auto &[caption, list, field, add] :
        { std::tuple { QStringLiteral("Игроков:"), QStringLiteral("BlackListNicks"),
              QStringLiteral("Edit2"), QStringLiteral("Button12") },
            std::tuple { QStringLiteral("Дополнительный список №1:"),
                QStringLiteral("BlackListNicksWithCrystal"), QStringLiteral("Edit3"),
                QStringLiteral("Button13") },
            std::tuple { QStringLiteral("Дополнительный список №2:"),
                QStringLiteral("DopBlackList"), QStringLiteral("Edit4"),
                QStringLiteral("Button14") } })
        listsRow.push_back(blackListColumn(caption, list, field, add).front());
    // A fourth column with only an empty named label, so code can show a text beside the lists by
    // finding Label54.
    listsRow.push_back(column({ { label({}, 0, QStringLiteral("Label54")) } }));

    // Inside the first column the choices and the priority share a grid of their own: the list of
    // 220 pixels starts under the first check box. The thresholds below accept 5 characters of any
    // kind, and the chance is a list that allows typing and has "%" in its texts. The finished row
    // of lists is copied in as the last row; because it contains boxes, it spans the columns.
    return { QStringLiteral("Черный список"), true,
        { { group(QStringLiteral("Черный список"),
            // The choices and the priority in rows of their own, apart from the columns below.
            { { column({ { label(QStringLiteral("Использовать:")),
                             check(QStringLiteral("UseBlackListNicksEdit"),
                                 QStringLiteral("Стандартный черный список")),
                             check(QStringLiteral("UseBlackListNicksWithCrystalEdit"),
                                 QStringLiteral("Дополнительный список №1")),
                             check(QStringLiteral("UseDopBlackListEdit"),
                                 QStringLiteral("Дополнительный список №2")) },
                  { label(QStringLiteral("Приоритет на:")),
                      combo(QStringLiteral("PriorityOnBlackListEdit"),
                          { QStringLiteral("стандартный черный список"),
                              QStringLiteral("дополнительный список №1"),
                              QStringLiteral("дополнительный список №2") },
                          true, 220) } }) },
                { check(QStringLiteral("AttackBlackListEdit"),
                      QStringLiteral("Нападать на игроков из черного списка с вероятностью в")),
                    combo(QStringLiteral("BlackListProcentEdit"),
                        numbers(10, 100, 10, QStringLiteral("%"))) },
                { label(
                    QStringLiteral("Если в черном списке не найдется подходящего противника, атака "
                                   "будет произведена по поиску.")) },
                { check(QStringLiteral("AddInBlackListIfReceivedGoldFromEnemyEdit"),
                      QStringLiteral("Добавлять в черный список игроков, которых ограбили на ")),
                    edit(QStringLiteral("GoldForAddInBlackListEdit"), 5),
                    label(QStringLiteral("монет или больше.")) },
                { check(QStringLiteral("DelFromBlackListIfReceivedGoldFromEnemyEdit"),
                      QStringLiteral("Удалять из черного списка игроков, которых ограбили на")),
                    edit(QStringLiteral("GoldForDelFromBlackListEdit"), 5),
                    label(QStringLiteral("монет или меньше.")) },
                { check(QStringLiteral("AddInBlackListIfReceivedCrystalEdit"),
                    QStringLiteral(
                        "Добавлять в черный список игроков, из которых выпал кристалл.")) },
                { check(QStringLiteral("DelFromBlackListIfNotReceivedCrystalEdit"),
                    QStringLiteral("Удалять из черного списка игроков с кристаллами, из которых не "
                                   "выпал кристалл.")) },
                { check(QStringLiteral("DelFromBlackListIfNotCorrespondSearchParamEdit"),
                    QStringLiteral("Удалять из черного списка игроков, которые не подошли под "
                                   "заданные параметры поиска")) },
                listsRow }) } } };
}

// Every page scrolls but "Таймер".
LayoutPage timerPage(const QString &caption, const QString &prefix, bool scrolls)
{
    // Builds the object names of one timer page: the prefix "Timer2" and the suffix "HourEdit"
    // give "Timer2HourEdit". The two timer pages thus use one description without a clash in the
    // control map. The prefix is held by reference, which is fine because the lambda does not
    // outlive the call.
    auto name = [&prefix](const char *suffix) { return prefix + QLatin1String(suffix); };
    // Hour and minute boxes take 2 characters each and have no digit filter or range, so a text
    // such as "99" can be entered. The actions are check boxes and not a radio group, so several
    // can be chosen at once, even ones that work against each other. With `scrolls` false the
    // builder returns the bare page without a scroll area.
    return { caption, scrolls,
        { { group(QStringLiteral("Действия по таймеру"),
            { { label(QStringLiteral("В")), edit(name("HourEdit"), 2), label(QStringLiteral(":")),
                  edit(name("MinEdit"), 2) },
                { check(name("CloseAppEdit"), QStringLiteral("Закрыть программу")) },
                { check(name("PopupMSgEdit"), QStringLiteral("Вывести сообщение")) },
                { check(name("StopBotEdit"), QStringLiteral("Остановить работу бота")) },
                { check(name("PlaySoundEdit"), QStringLiteral("Воспроизвести аудио-файл")) },
                { check(name("StartBotEdit"), QStringLiteral("Запустить работу бота")) },
                { check(name("ShutDownCompEdit"), QStringLiteral("Выключить компьютер")) },
                { check(name("StartBotOnlyMineEdit"),
                    QStringLiteral("Запустить работу бота (только метро)")) },
                { check(name("StartBotOnlyFarmEdit"),
                    QStringLiteral("Запустить работу бота (только шаурб.)")) } }) } } };
}

LayoutPage popupPage()
{
    // Both sliders run from 0 to 255, as the builder sets them, and the table gives no start
    // value, so until a value is set they stand at 0.
    LayoutItem startAlpha = track(QStringLiteral("StartAlphaBlendEdit"));
    LayoutItem hoverAlpha = track(QStringLiteral("MoveMousBlendEdit"));
    // The two captions have the same minimum width of 300 and share a column, so the sliders start
    // at the same place. The delay is wrapped in a column, which makes it a box row: otherwise its
    // short edit box would sit in the sliders' column, far from its caption.
    return { QStringLiteral("Всплывающие окна"), true,
        { { group(QStringLiteral("Всплывающие окна "),
            { { label(QStringLiteral("Прозрачность окна"), 300), startAlpha },
                { label(QStringLiteral("Прозрачность при наведении курсора мышки"), 300),
                    hoverAlpha },
                { column({ { label(QStringLiteral("Задерживать окно на")),
                    edit(QStringLiteral("DelayStayPopupMsgEdit"), 3),
                    label(QStringLiteral("секунд.")) } }) },
                { button(QStringLiteral("TestPopupButton"), QStringLiteral("тест")) } }) } } };
}

LayoutPage delaysPage()
{
    // The rows with a hint and the random delay row have six items each, so the group has six
    // shared columns and the shorter rows leave the last one empty. The upper rows are in seconds,
    // but the random delay is in minutes, so the two kinds must not be converted alike. Its steps
    // are uneven, from 1% to 30%, so they are written out instead of made by numbers(). Object
    // names are compared by case, so an ending like "EDit" has to be kept.
    return { QStringLiteral("Задержки"), true,
        { { group(QStringLiteral("Задержки"),
            { delayRow(QStringLiteral("При переходе со страницы на страницу:"),
                  QStringLiteral("DelayForLoadedUrlEdit"),
                  QStringLiteral("DelayForLoadedUrlTOEdit"),
                  QStringLiteral("(Рекомендуем от 1 до 3-x секунд)")),
                delayRow(QStringLiteral("Между рестартами при проблемах со связью с сервером:"),
                    QStringLiteral("DelayForReconnectEdit"),
                    QStringLiteral("DelayForReconnectToEdit"),
                    QStringLiteral("(Рекомендуем от 10 до 120 секунд и больше)")),
                delayRow(QStringLiteral("При завершении рабочей смены:"),
                    QStringLiteral("DelayForEndWorkEdit"), QStringLiteral("DelayForEndWorkToEdit")),
                delayRow(QStringLiteral("Между поиском противника:"),
                    QStringLiteral("DelayForNextFindEnemyEdit"),
                    QStringLiteral("DelayForNextFindEnemyToEdit")),
                delayRow(QStringLiteral("Между нападениями:"),
                    QStringLiteral("DelayForNextAttackEdit"),
                    QStringLiteral("DelayForNextAttackToEdit")),
                delayRow(QStringLiteral("После патруля:"), QStringLiteral("DelayForAfterDozorEdit"),
                    QStringLiteral("DelayForAfterDozorToEdit")),
                delayRow(QStringLiteral("После поиска руды в метро:"),
                    QStringLiteral("DelayForAfterSearchCrystalsEDit"),
                    QStringLiteral("DelayForAfterSearchCrystalsToEDit")),
                { check(QStringLiteral("RandomDelayEdit"),
                      QStringLiteral("Использовать случайную задержку на ")),
                    edit(QStringLiteral("RandomDelayFromEdit"), 3), label(QStringLiteral("-")),
                    edit(QStringLiteral("RandomDelayToEdit"), 3),
                    label(QStringLiteral("минут с вероятностью")),
                    combo(QStringLiteral("RandomDelayPercentEdit"),
                        { QStringLiteral("1%"), QStringLiteral("3%"), QStringLiteral("5%"),
                            QStringLiteral("8%"), QStringLiteral("10%"), QStringLiteral("15%"),
                            QStringLiteral("20%"), QStringLiteral("25%"),
                            QStringLiteral("30%") }) } }) } } };
}

} // namespace

// The table is built at the first call and the same object is returned afterwards, so references
// into it stay valid until the program ends. It is constant and holds no values of the user, only
// the description of the controls.
const std::vector<LayoutPage> &notebookLayout()
{
    // Initialisation of a local static runs once, even if two threads make the first call
    // together. The order here sets the order of the pages in the table. The two timer pages come
    // from one function and must have different prefixes, or the controls of the second would
    // replace those of the first in the builder's map.
    static const std::vector<LayoutPage> pages = {
        generalPage(),
        healingPage(),
        petsPage(),
        patrolPage(),
        metroPage(),
        huntingClubPage(),
        factoryPage(),
        pipelinePage(),
        bankPage(),
        actionsPage(),
        trainingPage(),
        whiteListPage(),
        blackListPage(),
        timerPage(QStringLiteral("Таймер"), QStringLiteral("Timer"), false),
        timerPage(QStringLiteral("Таймер2"), QStringLiteral("Timer2"), true),
        popupPage(),
        delaysPage(),
    };
    return pages;
}

} // namespace quor
