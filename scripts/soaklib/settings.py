"""The soak's settings: the one place that says which options it sets in Quor.ini, the
practice game it plays, the history lines it counts and the longest wait it allows.

A new activity is one more entry in SOAK_OPTIONS (its switch on, and whatever it needs to
be due during a soak), its history line in ACTIVITY_LINES and, when it waits longer than
any wait below, its wait in GAME_WAITS_S. An option of an activity that does not exist yet
changes nothing (the bot behaves as if it were off), so every switch is on here.
"""

# Option key -> value, written to the unnamed section of Quor.ini (lists as text lines).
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
    # Fights: black lists, the bribe at the police, opponents not too strong.
    "LevelMilitia": 4, "MilitiaBribe": 1, "OgrEnemyStrTo": 100,
    "UseBlackListNicks": 1, "UseBlackListNicksWithCrystal": 1, "AttackBlackList": 1,
    "OilPipeLine": 1,
    # Patrol, metro, the job.
    "GoToDozor": 1, "DozorTime": 1, "DozorProcent": 9,
    "GoToMineAfterFight": 1, "GoToMineProcent": 9, "BuyPick": 1, "BuyGlasses": 1,
    "BuyHelmet": 1, "SearchRat": 1, "SearchRatLevelFrom": 1, "SearchRatLevelTo": 10,
    "WorkInShayrb": 1, "TimeWorkInShayrb": 0, "TreatInjuries": 1,
    # Healing, pet food, training.
    "BuyHPBottles": 1, "UseForage1": 1, "UseForage2": 1, "BuyForage": 1,
    "TrainAbilities": 1, "TrainHP": 1, "TrainStr": 1, "TrainDex": 1, "TrainStamina": 1,
    "TrainCunning": 1, "TrainAttentiveness": 1, "TrainCharisma": 1,
    "TrainPet": 1, "TrainTargeting": 1, "TrainDevotion": 1, "TrainSolidity": 1,
    "TrainPetLeftMoney": 500,
    # Thimbles and the tickets.
    "PlayThimbles3": 1, "PlayThimbles9": 1, "MinGoldForPlayThimbles": 500,
    "GoToMonyaForTickets": 1, "BuyTicketsForMonyaWitheTeechs": 1,
    "BuyTicketsForMonyaStars": 1, "MinStarsForBuyTicketMonya": 1,
    "MinTeechsForBuyTicketMonya": 1,
    # The rest of the game's activities.
    "Quests": 1, "PlayWithKubovich": 1, "BombCar": 1, "Petriki": 1, "BuyRygInBank": 1,
    "RecTonus": 1, "UseOK": 1,
}

# The practice game's starting state (a scenario file), as in a long unattended run: a
# character that can do everything (the oil pipeline opens at level 10), opponents of the
# default crowd and three wanted by the hunting club, short searches, and a tonus that grows back
# slowly enough to leave passes for the rest of the game.
SCENARIO = """\
level=10
money=5000
ore=50
wanted=-4
wanteddrop=600
rest=480
metro.search=120
metro.rat=10
metro.break=0
stars=3
teeth=3
meetings=3
mixtures=1
syrups=1
food50=1
food100=1
pets=1
pethp=40
jobpay=60
raidday=1
tonusperhour=10
opponent=Хмурый; level=10; stats=5,5,5,5,5,5,5
opponent=Тощий; level=9; stats=5,5,5,5,5,5,5
opponent=Сонный; level=11; stats=5,5,5,5,5,5,5
huntorders=3
victim=Хмурый
victim=Тощий
victim=Сонный
"""

# An activity's name in the report and the history texts that count it once a line.
ACTIVITY_LINES = [
    ("Patrols", ("Патруль завершен",)),
    ("Metro ore searches", ("Добыто руды: ", "Не удалось добыть руду")),
    ("Rat hunts", ("Нападаем на крысомаху", "Не удалось найти крысомаху")),
    ("Job shifts", ("Работа в шаурбургерсе завершена",)),
    ("Thimble games", ("Играем в девять наперстков", "Играем в два наперстка")),
    ("Tickets to Моня", ("Покупка билета к Моне",)),
    ("Drinks", ("Выпиваем микстуру", "Выпиваем сироп")),
    ("Purchases of drinks and pet food", ("Покупаем микстуру", "Покупаем сироп", "Покупаем корм")),
    ("Trainings", ("Тренировка ",)),
    ("Bribes", ("Даем взятку",)),
    ("Car raids", ("Едем бомбить.",)),
    ("Free spins", ("Идем к Кубовичу.",)),
    ("Quest steps", ("Выполняем.",)),
    ("Tonus restores", ("Восстанавливаем тонус за руду.",)),
    ("Factory visits", ("Идем на завод",)),
    ("Certificates", ("Покупка сертификата за звезды", "Покупка сертификата за зубы")),
    ("Oil pipeline visits", ("Нефтепровод.",)),
    ("Hunting club attacks", ("Нападаем на: ",)),
    ("Restarts (after an error page or a re-login)", ("Перезапуск бота",)),
    ("Re-logins", ("Релогин",)),
]

# The longest waits in game seconds that the scenario and the options allow: a shift of
# an hour (TimeWorkInShayrb 0), a 20-minute patrol (DozorTime 1), the jail (900 s), the rest
# after a fight, the metro's search, the pet's rest.
GAME_WAITS_S = {"shift": 3600, "patrol": 1200, "jail": 900, "rest": 480, "metro": 120,
                "pet rest": 600}
# Real-time waits of the bot whatever the game's speed: a page that never finishes loading
# is given up after 120 s; the re-login timer runs 10-60 s.
PAGE_GIVE_UP_S = 120
RELOGIN_S = 60


def longest_wait_s(options, speed):
    """The longest the history may stand still: the longest single wait, plus a page pause
    and a margin for a machine shared with other work."""
    waits = [PAGE_GIVE_UP_S, RELOGIN_S, options["DelayForReconnectTo"]]
    waits += [seconds / speed for seconds in GAME_WAITS_S.values()]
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
