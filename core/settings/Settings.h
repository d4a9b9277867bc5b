#pragma once

#include <QString>
#include <QtGlobal>

namespace quor {

// The Settings record: one field per option of the settings file, named after its key,
// in the order of the key index (see OptionTable.h, which gives every field its key,
// default, control and rules). Types: bool for on/off, qint32 for int, quint8 for int8
// (a value above 255 keeps its low 8 bits), QString for text. The six lists and
// PatrolRegion have no field: their users read the notebook's controls.
//
// A new record holds every option's default. Fields change only at load and save.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): fields follow the key index
struct Settings {
    Settings();

    quint8 FlagIfInjury {};
    bool Quests {};
    bool RecTonus {};
    bool OilPipeLine {};
    quint8 OilPipeLineValve {};
    quint8 OilPipeLineDefeats {};
    bool BombCar {};
    bool StopBombCarAfter {};
    qint32 StopBombCarValue {};
    bool RefuelCar {};
    bool BombCarSelectAllow {};
    qint32 BombCarSelect {};
    bool TreatInjuries {};
    bool PlayWithKubovich {};
    bool TrainPet {};
    bool TrainTargeting {};
    bool TrainDevotion {};
    bool TrainSolidity {};
    quint8 PetN {};
    qint32 TrainPetLeftMoney {};
    bool UseOK {};
    quint8 OKStr {};
    bool BuyRygInBank {};
    qint32 AmountBuyRygInBank {};
    qint32 AfterBuyRygInBankMinGold {};
    bool BuyCertificateBuyRygInBankStars {};
    bool BuyCertificateBuyRygInBankTooths {};
    qint32 BuyCertificateBuyRygInBankIfStarsMore {};
    qint32 BuyCertificateBuyRygInBankIfToothsMore {};
    bool GoToMonyaForTickets {};
    bool BuyTicketsForMonyaWitheTeechs {};
    bool BuyTicketsForMonyaStars {};
    qint32 MinStarsForBuyTicketMonya {};
    qint32 MinTeechsForBuyTicketMonya {};
    qint32 MinGoldFoGoToMonya {};
    bool SearchRat {};
    qint32 SearchRatLevelFrom {};
    qint32 SearchRatLevelTo {};
    bool Petriki {};
    qint32 PetrikiRyg {};
    qint32 PetrikiGold {};
    bool SearchOnSumCharacteristics {};
    qint32 SearchOnSumCharacteristicsValue {};
    bool GoToMineIfLowHPOrLevelMilitia {};
    bool GoToDozorIfLowHPOrLevelMilitia {};
    quint8 IfRat {};
    bool PlayThimbles3 {};
    bool PlayThimbles9 {};
    qint32 MinGoldForPlayThimbles {};
    bool MilitiaBribe {};
    bool MilitiaNotAttack {};
    qint32 LevelMilitia {};
    bool DrinkHPBottle1 {};
    bool DrinkHPBottle2 {};
    bool BuyHPBottles {};
    quint8 DrinkHPBottle1IfPercent {};
    quint8 DrinkHPBottle2IfPercent {};
    quint8 MinPercentForFight {};
    bool UseForage1 {};
    bool UseForage2 {};
    bool BuyForage {};
    quint8 PercentForage1 {};
    quint8 PercentForage2 {};
    quint8 BuyPickFor {};
    bool UseBlackListNicks {};
    bool UseBlackListNicksWithCrystal {};
    bool UseDopBlackList {};
    quint8 PriorityOnBlackList {};
    bool WorkInShayrb {};
    qint32 GoldForWorkShayrb {};
    qint32 TimeWorkInShayrb {};
    qint32 GOLDForNotTrain {};
    bool RandomDelay {};
    qint32 RandomDelayFrom {};
    qint32 RandomDelayTo {};
    qint32 RandomDelayPercent {}; // the percentage, 1 ... 30 (the file holds the item index)
    bool AttackBlackList {};
    quint8 BlackListProcent {}; // the percentage, 10 ... 100 (the file holds the item index)
    bool DelFromBlackListIfNotCorrespondSearchParam {};
    bool TrainAbilities {};
    bool TrainHP {};
    bool TrainStr {};
    bool TrainDex {};
    bool TrainStamina {};
    bool TrainCunning {};
    bool TrainAttentiveness {};
    bool TrainCharisma {};
    QString Email;
    QString Password; // in the clear in memory only; never log it
    qint32 TimerHour {};
    qint32 TimerMin {};
    bool TimerCloseApp {};
    bool TimerPopupMSg {};
    bool TimerPlaySound {};
    bool TimerStopBot {};
    bool TimerStartBot {};
    bool TimerShutDownComp {};
    bool TimerStartBotOnlyMine {};
    bool TimerStartBotOnlyFarm {};
    qint32 Timer2Hour {};
    qint32 Timer2Min {};
    bool Timer2CloseApp {};
    bool Timer2PopupMSg {};
    bool Timer2PlaySound {};
    bool Timer2StopBot {};
    bool Timer2StartBot {};
    bool Timer2ShutDownComp {};
    bool Timer2StartBotOnlyMine {};
    bool Timer2StartBotOnlyFarm {};
    quint8 FlagIfCaptcha {};
    quint8 FlagIfFinishedWorkOnMine {};
    bool GoToMineAfterFight {};
    qint32 GoToMineProcent {};
    qint32 MinProcentForDigInMine {};
    bool BuyPick {};
    bool BuyGlasses {};
    bool BuyHelmet {};
    bool AddInBlackListIfReceivedGoldFromEnemy {};
    qint32 GoldForAddInBlackList {};
    bool DelFromBlackListIfReceivedGoldFromEnemy {};
    qint32 GoldForDelFromBlackList {};
    bool AddInBlackListIfReceivedCrystal {};
    bool DelFromBlackListIfNotReceivedCrystal {};
    bool AutoAddInWhiteListIfReceivedGoldLittle {};
    qint32 NeedGoldForAddWhiteList {};
    bool NotAttackPlayersFromWhiteList {};
    bool NotAttackPlayersInClan {};
    qint32 FlagIfFinishedWorkOnFarm {};
    qint32 FlagIfFinishedDozor {};
    quint8 FlagIfFinishedFight {};
    QString AudioFile;
    bool GoToDozor {};
    qint32 DozorTime {};
    qint32 DozorProcent {};
    qint32 DelayForLoadedUrl {};
    qint32 DelayForLoadedUrlTo {}; // written to the file as "DelayForLoadedUrlTO"
    qint32 DelayForEndWork {};
    qint32 DelayForEndWorkTo {};
    qint32 DelayForNextFindEnemy {};
    qint32 DelayForNextFindEnemyTo {};
    qint32 DelayForNextAttack {};
    qint32 DelayForNextAttackTo {};
    qint32 DelayForAfterDozor {};
    qint32 DelayForAfterDozorTo {};
    qint32 DelayForReconnect {};
    qint32 DelayForReconnectTo {};
    qint32 DelayForAfterSearchCrystals {};
    qint32 DelayForAfterSearchCrystalsTo {};
    qint32 OgrEnemyLvlFrom {};
    qint32 OgrEnemyLvlTo {};
    qint32 OgrEnemyHPFrom {};
    qint32 OgrEnemyHPTo {};
    qint32 OgrEnemyStrFrom {};
    qint32 OgrEnemyStrTo {};
    qint32 OgrEnemyDexFrom {};
    qint32 OgrEnemyDexTo {};
    qint32 OgrEnemyStaminaFrom {};
    qint32 OgrEnemyStaminaTo {};
    qint32 OgrEnemyCunningFrom {};
    qint32 OgrEnemyCunningTo {};
    qint32 OgrEnemyAttentivenessFrom {};
    qint32 OgrEnemyAttentivenessTo {};
    qint32 OgrEnemyCharismaFrom {};
    qint32 OgrEnemyCharismaTo {};
    qint32 OgrEnemyLvlOKFrom {};
    qint32 OgrEnemyLvlOKTo {};
    quint8 SelectTypeSearch {};
    quint8 StartAlphaBlend {};
    quint8 MoveMousBlend {};
    qint32 DelayStayPopupMsg {};

    // The section "[Server]": the addresses as typed (SettingsStore::server() gives them
    // without a trailing "/").
    QString Game;
    QString Maker;
    QString Partner;

    // The section "[Notify]": the address the chosen notices are posted to (empty: none),
    // and the days the daily history files are kept.
    QString Webhook;
    qint32 HistoryDays {};

    // Not an option of the file: switched on by a "DeveloperMode" line of the nick white
    // list at load or save, and never switched off while the program runs.
    bool DeveloperMode = false;
    // Not an option of the file: the stored password is sealed but does not open (its key
    // was lost or replaced), so Password is empty; cleared when a typed password is saved.
    bool PasswordNotOpened = false;
};

// What the bot says, instead of logging in, while PasswordNotOpened holds.
QString passwordNotOpenedMessage();

} // namespace quor
