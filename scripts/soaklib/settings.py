"""The soak's settings: the one place that says which options it sets in Quor.ini, the
practice game it plays, the history lines it counts and the longest wait it allows.

A new activity is one more entry in SOAK_OPTIONS (its switch on, and whatever it needs to
be due during a soak), its history line in ACTIVITY_LINES and, when it waits longer than
any wait below, its wait in GAME_WAITS_S. An option of an activity that does not exist yet
changes nothing (the bot behaves as if it were off), so every switch is on here.
"""

# Option key -> value, written to the unnamed section of Quor.ini (lists as text lines).
# The money is shaped so that no early step of the pass takes it all: the trainer keeps
# GOLDForNotTrain, the pet's trainer TrainPetLeftMoney, Моня's games MinGoldForPlayThimbles,
# the bank buys ore only above AmountBuyRygInBank and keeps AfterBuyRygInBankMinGold, the
# factory takes 500 a batch and keeps PetrikiGold (above the shift's threshold: a batch
# that left less would send the character to a shift after every batch, and the shifts,
# a game hour each, would leave no pass for the alleys), and below GoldForWorkShayrb the
# character works a shift (the shift's pay, 300, lifts it above again, at most a second
# one after it).
# The practice game pays the character again every 12 game hours (STATE_EVENTS).
SOAK_OPTIONS = {
    # The account and developer mode, which posts a history line for almost every step.
    "WhiteListNicks": ["DeveloperMode"],
    # Short pauses: the soak is about time in the game, not the bot's idle seconds.
    "DelayForLoadedUrl": 1, "DelayForLoadedUrlTO": 2,
    "DelayForReconnect": 5, "DelayForReconnectTo": 15,
    "DelayForNextAttack": 0, "DelayForNextAttackTo": 1,
    "DelayForNextFindEnemy": 0, "DelayForNextFindEnemyTo": 1,
    "DelayForAfterDozor": 0, "DelayForAfterDozorTo": 1,
    "DelayForEndWork": 0, "DelayForEndWorkTo": 1,
    "DelayForAfterSearchCrystals": 0, "DelayForAfterSearchCrystalsTo": 1,
    # The random pause is minutes of real time whatever the game's speed: off.
    "RandomDelay": 0,
    # Fights: black lists, the bribe at the police as soon as the wanted level passes 1
    # (every fight raises it by one, the bribe leaves it at -1), opponents not too strong.
    "LevelMilitia": 1, "MilitiaBribe": 1, "OgrEnemyStrTo": 100,
    "UseBlackListNicks": 1, "UseBlackListNicksWithCrystal": 1, "AttackBlackList": 1,
    "OilPipeLine": 1,
    # Patrol after half the fights, the metro after the others and when health is too low
    # for a fight (not the patrol then); the rat hunt when health allows a fight, the ore
    # search when it does not.
    "GoToDozor": 1, "DozorTime": 1, "DozorProcent": 4,
    "GoToDozorIfLowHPOrLevelMilitia": 0, "GoToMineIfLowHPOrLevelMilitia": 1,
    # A fight (and the rat hunt) from 90 % of health: after a fight the metro finds it
    # lower, and searches for ore.
    "MinPercentForFight": 90,
    "GoToMineAfterFight": 1, "GoToMineProcent": 9, "BuyPick": 1, "BuyGlasses": 1,
    "BuyHelmet": 1, "SearchRat": 1, "SearchRatLevelFrom": 1, "SearchRatLevelTo": 10,
    "IfRat": 0,
    "WorkInShayrb": 1, "TimeWorkInShayrb": 0, "GoldForWorkShayrb": 7400, "TreatInjuries": 1,
    # Healing (a syrup below 80 % of health, a mixture below 50 %), pet food, training.
    "BuyHPBottles": 1, "DrinkHPBottle1": 1, "DrinkHPBottle2": 1,
    "DrinkHPBottle1IfPercent": 50, "DrinkHPBottle2IfPercent": 80,
    "UseForage1": 1, "UseForage2": 1, "BuyForage": 1,
    "TrainAbilities": 1, "TrainHP": 1, "TrainStr": 1, "TrainDex": 1, "TrainStamina": 1,
    "TrainCunning": 1, "TrainAttentiveness": 1, "TrainCharisma": 1, "GOLDForNotTrain": 17000,
    "TrainPet": 1, "TrainTargeting": 1, "TrainDevotion": 1, "TrainSolidity": 1,
    "TrainPetLeftMoney": 15500,
    # Thimbles and the tickets.
    "PlayThimbles3": 1, "PlayThimbles9": 1, "MinGoldForPlayThimbles": 12000,
    "MinGoldFoGoToMonya": 1000,
    "GoToMonyaForTickets": 1, "BuyTicketsForMonyaWitheTeechs": 1,
    "BuyTicketsForMonyaStars": 1, "MinStarsForBuyTicketMonya": 1,
    "MinTeechsForBuyTicketMonya": 1,
    # The bank (ore for the money above 8 000, down to 7 000: below 7 400 about every other
    # time, when a shift follows) and its certificate, the factory.
    "BuyRygInBank": 1, "AmountBuyRygInBank": 8000, "AfterBuyRygInBankMinGold": 7000,
    "BuyCertificateBuyRygInBankStars": 1, "BuyCertificateBuyRygInBankTooths": 1,
    "BuyCertificateBuyRygInBankIfStarsMore": 4, "BuyCertificateBuyRygInBankIfToothsMore": 4,
    "Petriki": 1, "PetrikiRyg": 2, "PetrikiGold": 8000,
    # The rest of the game's activities.
    "Quests": 1, "PlayWithKubovich": 1, "BombCar": 1, "RecTonus": 1, "UseOK": 1,
}

# The practice game's starting state (a scenario file), as in a long unattended run: a
# character that can do everything (the oil pipeline opens at level 10) with the money,
# ore, stars and teeth for every purchase, wounded and healing in about an hour (the
# drinks, and the metro when the health is too low for a fight), wanted
# (the bribe), the oil pipeline's bribe-takers weaker than the character and resting a
# game hour after each fight (lost fights there left too little health for the alleys),
# opponents of the default crowd and three wanted by the hunting club, short
# searches in a metro where a third of the ore searches meet a rat, and a tonus that grows
# back slowly enough to leave passes for the rest of the game.
SCENARIO = """\
level=10
money=20000
ore=2000
hp=450
maxhp=1000
hpregen=8
wanted=2
wanteddrop=0
rest=480
metro.search=120
metro.ratsearch=90
metro.rat=35
metro.ratfound=80
metro.break=0
stars=200
teeth=200
certificateprice=4
meetings=3
mixtures=1
syrups=1
food50=1
food100=1
pets=1
pethp=40
jobpay=300
raidday=1
tonusperhour=4
opponent=Хмурый; level=10; stats=5,5,5,5,5,5,5; loot=400
opponent=Тощий; level=9; stats=5,5,5,5,5,5,5; loot=400
opponent=Сонный; level=11; stats=5,5,5,5,5,5,5; loot=400
neftrest=3600
bribestats=2
bribegrowth=0
huntorders=3
victim=Хмурый
victim=Тощий
victim=Сонный
"""

# Changes the soak makes to the practice game's state (/__control/state) every so many game
# hours, as the real game's days bring them: the character is paid (the money back to the
# scenario's), and the bank's certificate runs out (it is bought again).
STATE_EVENTS = [
    (12, "money=20000"),
    (12, "certificate=0"),
]

# An activity's name in the report, the history texts that count it once a line, and the
# options that switch it on (all of them on in SOAK_OPTIONS: the activity must have run at
# least once, or the soak fails; none: counted, not judged).
ACTIVITY_LINES = [
    ("Fights started", ("Нападение на: ",), ()),
    ("Patrols", ("Ждем окончания патруля.",), ("GoToDozor",)),
    ("Metro ore searches", ("Ждем окончания поиска руды.",), ("GoToMineAfterFight",)),
    ("Ore dug", ("Добыто руды: ", "Не удалось добыть руду"), ("GoToMineAfterFight",)),
    ("Rats met in the ore search", ("Встретили Крысомаху",), ("GoToMineAfterFight",)),
    ("Rat hunts", ("Ждем окончания поиска крысомахи",), ("SearchRat",)),
    ("Rats attacked", ("Нападаем на крысомаху",), ("SearchRat",)),
    ("Metro equipment", ("Покупаем снаряжение для метро",), ("BuyPick",)),
    ("Job shifts", ("Работа в шаурбургерсе завершена",), ("WorkInShayrb",)),
    ("Thimble games", ("Играем в девять наперстков", "Играем в два наперстка"),
     ("PlayThimbles9",)),
    ("Thimble rounds won", ("Угадано руды: ",), ("PlayThimbles9",)),
    ("Tickets to Моня", ("Покупка билета к Моне",), ("BuyTicketsForMonyaStars",)),
    ("Games on a ticket", ("Используем билет для игры с Моней",), ("GoToMonyaForTickets",)),
    ("Drinks", ("Выпиваем микстуру", "Выпиваем сироп"), ("DrinkHPBottle2",)),
    ("Purchases of drinks", ("Покупаем микстуру", "Покупаем сироп"), ("BuyHPBottles",)),
    ("Pet food given", ("Даем корм",), ("UseForage2",)),
    ("Purchases of pet food", ("Покупаем корм",), ("BuyForage",)),
    ("Trainings", ("Тренировка ",), ("TrainAbilities",)),
    ("Pet trainings", ("Дрессировака: ",), ("TrainPet",)),
    ("Bribes", ("Даем взятку",), ("MilitiaBribe",)),
    ("Car raids", ("Едем бомбить.",), ("BombCar",)),
    ("Free spins", ("Идем к Кубовичу.",), ("PlayWithKubovich",)),
    ("Quest steps", ("Выполняем.",), ("Quests",)),
    ("Tonus restores", ("Восстанавливаем тонус за руду.",), ("RecTonus",)),
    ("Factory visits", ("Идем на завод",), ("Petriki",)),
    ("Factory batches started", ("Запускаем процесс переработки руды",), ("Petriki",)),
    ("Ore bought in the bank", ("Покупаем руду в банке",), ("BuyRygInBank",)),
    ("Certificates", ("Покупка сертификата за звезды", "Покупка сертификата за зубы"),
     ("BuyCertificateBuyRygInBankStars",)),
    ("Oil pipeline visits", ("Нефтепровод.",), ("OilPipeLine",)),
    ("Hunting club attacks", ("Нападаем на: ",), ("UseOK",)),
    ("Restarts (after an error page or a re-login)", ("Перезапуск бота",), ()),
    ("Re-logins", ("Релогин",), ()),
]


def judged(options):
    """The activities the soak switched on: each must have run at least once."""
    return [name for name, _, switches in ACTIVITY_LINES
            if switches and all(options.get(key) for key in switches)]


GIVE_UP = "ожидание прервано."  # a polling wait given up past its ceiling
STALL_NOTICE = "Оповещение: "  # with "прервано N раза подряд": the same wait given up again and again


def give_up_wait(text):
    """The wait a give-up line names («Ожидание «X» длится дольше …»), or None."""
    if GIVE_UP not in text or "Ожидание «" not in text:
        return None
    return text.split("Ожидание «", 1)[1].split("»", 1)[0]


# The longest waits in game seconds that the scenario and the options allow: a shift of
# an hour (TimeWorkInShayrb 0), a 20-minute patrol (DozorTime 1), the jail (900 s), the rest
# after a fight, the metro's search, the pet's rest.
GAME_WAITS_S = {"shift": 3600, "patrol": 1200, "jail": 900, "rest": 480, "metro": 120,
                "pet rest": 600}
# The bot's ceilings of its polling waits in game seconds (core/context/Waits.cpp: the
# game's longest and a margin), past which it gives a wait up and restarts. The soak sets
# QUOR_GAME_SPEED, so the bot measures them in the game's time; the watchdog waits for the
# longest of them, so that a stall the bot recovers from by itself is not taken for a hang.
WAIT_CEILINGS_S = {"health": 4.25 * 3600, "wanted": 12.25 * 3600, "next attack": 2.25 * 3600,
                   "release": 24.25 * 3600, "opponent search": 2.25 * 3600,
                   "patrol": 2.25 * 3600, "ore search": 1.75 * 3600, "rat hunt": 1.75 * 3600,
                   "shift": 8.25 * 3600, "thimbles": 20 * 60}
# Real-time waits of the bot whatever the game's speed: a page that never finishes loading
# is given up after 120 s; the re-login timer runs 10-60 s.
PAGE_GIVE_UP_S = 120
RELOGIN_S = 60


def longest_wait_s(options, speed, ceilings=False):
    """The longest the history may stand still: the longest single wait (with CEILINGS, or
    the longest ceiling of a wait: the watchdog's bound), plus a page pause and a margin
    for a machine shared with other work."""
    waits = [PAGE_GIVE_UP_S, RELOGIN_S, options["DelayForReconnectTo"]]
    waits += [seconds / speed for seconds in GAME_WAITS_S.values()]
    if ceilings:
        waits += [seconds / speed for seconds in WAIT_CEILINGS_S.values()]
    return max(waits) + options["DelayForLoadedUrlTO"] + 60


def _value(value):
    if isinstance(value, list):  # a list: the hex dump of its lines, each ended by CR LF
        return "".join(line + "\r\n" for line in value).encode("cp1251").hex().upper()
    return str(value)


def write_settings(path, base, email, password):
    """Quor.ini for the practice game at BASE. The password is the practice account's, in
    the clear as an older file holds it (the program reads that; it never writes the file)."""
    lines = ["[]", "Email=" + email, "Password=" + password]
    lines += ["%s=%s" % (key, _value(value)) for key, value in SOAK_OPTIONS.items()]
    lines += ["[Server]", "Game=" + base, "Maker=" + base + "/maker",
              "Partner=" + base + "/partner"]
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1251"))
