/*
 * Holds the fixed table that ties an option's key in the settings file to its type, default,
 * notebook control, Settings field and rule for unreadable number text, and answers lookups in it.
 * Small constexpr builders fill the rule column, so an entry can state its rule in one word. A
 * caller can find an entry by key or by control name and then hand it, with the number from the
 * file, to fileToRecord to get the number for the record. Nothing here changes at run time, but
 * entry order matters: one with defaultFrom, such as OgrEnemyLvlOKFrom, has to stand after the
 * entry it names, OgrEnemyLvlFrom.
 */
#include "OptionTable.h"

#include <array>

namespace quor {
namespace {

using enum OptionType;
using enum ControlKind;

// Fills the badText position in entries that have to go on to a later member. The entries are
// written by position, and badText comes before conversion, defaultFrom, section and defaultText,
// so OilPipeLineValve must give a rule before it can name ItemIndexPlusOne. An entry that ends at
// its field, such as Quests, gets the same rule from the member's own initialiser.
constexpr BadTextRule noBadText()
{
    // The empty braces take the member initialisers of BadTextRule: action None, both numbers 0
    // and a null pairKey.
    return {};
}
// The replacement is independent of the entry's defaultValue, so changing one does not change the
// other. StopBombCarValue defaults to 165 when the key is missing, but unreadable text in its edit
// box is saved as 99999; MinStarsForBuyTicketMonya has 5 and 0. Where the two should agree, as
// with the 1000 of TrainPetLeftMoney, both numbers have to be edited.
constexpr BadTextRule substitute(qint32 value)
{
    // The pair members keep their initialisers, so pairKey is null here and may be read only when
    // the action is Pair.
    return { BadTextAction::Substitute, value };
}
// For numbers typed as text that have no replacement value. It serves both Int entries, such as
// TimerHour, and Int8 entries whose combo box text is read as a number, such as OKStr. The rule
// covers text that is not a number; it sets no range, so a readable 99 for TimerHour does not fall
// under it.
constexpr BadTextRule stops()
{
    // The rule's value stays 0 here, but that 0 is not a replacement: it has a meaning only for
    // Substitute and Pair.
    return { BadTextAction::Stops };
}
// For two options that only make sense together, so that a bad text in one resets both. With
// unreadable text in RandomDelayFrom the rule gives 30 and sets RandomDelayTo to 80; with
// unreadable text in RandomDelayTo it gives 80 and sets RandomDelayFrom to 30. Either way the
// range ends up as 30 to 80, which holds only while the two entries mirror each other. The pairKey
// pointer is stored, not the text, so it must be a string that outlives the table, as the literals
// do.
constexpr BadTextRule pair(qint32 value, const char *pairKey, qint32 pairValue)
{
    // The order follows the members of BadTextRule: the option's own number first, then the
    // partner's key and the partner's number. Both numbers have the same type, so exchanging them
    // would still compile and would turn the range round. Nor does the compiler check that pairKey
    // names an existing entry, so renaming a key means changing its partner's rule too.
    return { BadTextAction::Pair, value, pairKey, pairValue };
}

// clang-format off
const std::array<OptionSpec, kIndexOptionCount + kSectionOptionCount> kOptions = {{
    /*   1 */ {"FlagIfInjury", Int8, 0, "FlagIfInjuryEdit", RadioGroup, &Settings::FlagIfInjury},
    /*   2 */ {"Quests", Bool, 0, "QuestsEdit", CheckBox, &Settings::Quests},
    /*   3 */ {"RecTonus", Bool, 0, "RecTonusEdit", CheckBox, &Settings::RecTonus},
    /*   4 */ {"OilPipeLine", Bool, 0, "OilPipeLineEdit", CheckBox, &Settings::OilPipeLine},
    /*   5 */ {"OilPipeLineValve", Int8, 16, "OilPipeLineValveEdit", ComboIndex, &Settings::OilPipeLineValve, noBadText(), Conversion::ItemIndexPlusOne},
    /*   6 */ {"OilPipeLineDefeats", Int8, 5, "OilPipeLineDefeatsEdit", ComboIndex, &Settings::OilPipeLineDefeats, noBadText(), Conversion::ItemIndexPlusOne},
    /*   7 */ {"BombCar", Bool, 0, "BombCarEdit", CheckBox, &Settings::BombCar},
    /*   8 */ {"StopBombCarAfter", Bool, 0, "StopBombCarAfterEdit", CheckBox, &Settings::StopBombCarAfter},
    /*   9 */ {"StopBombCarValue", Int, 165, "StopBombCarValueEdit", EditText, &Settings::StopBombCarValue, substitute(99999)},
    /*  10 */ {"RefuelCar", Bool, 0, "RefuelCarEdit", CheckBox, &Settings::RefuelCar},
    /*  11 */ {"BombCarSelectAllow", Bool, 0, "BombCarSelectAllowEdit", CheckBox, &Settings::BombCarSelectAllow},
    /*  12 */ {"BombCarSelect", Int, 1, "BombCarSelectEdit", ComboIndex, &Settings::BombCarSelect, noBadText(), Conversion::ItemIndexPlusOne},
    /*  13 */ {"TreatInjuries", Bool, 0, "TreatInjuriesEdit", CheckBox, &Settings::TreatInjuries},
    /*  14 */ {"PlayWithKubovich", Bool, 0, "PlayWithKubovichEdit", CheckBox, &Settings::PlayWithKubovich},
    /*  15 */ {"TrainPet", Bool, 0, "TrainPetEdit", CheckBox, &Settings::TrainPet},
    /*  16 */ {"TrainTargeting", Bool, 0, "TrainTargetingEdit", CheckBox, &Settings::TrainTargeting},
    /*  17 */ {"TrainDevotion", Bool, 0, "TrainDevotionEdit", CheckBox, &Settings::TrainDevotion},
    /*  18 */ {"TrainSolidity", Bool, 0, "TrainSolidityEdit", CheckBox, &Settings::TrainSolidity},
    /*  19 */ {"PetN", Int8, 0, "PetNEdit", ComboIndex, &Settings::PetN},
    /*  20 */ {"TrainPetLeftMoney", Int, 1000, "TrainPetLeftMoneyEdit", EditText, &Settings::TrainPetLeftMoney, substitute(1000)},
    /*  21 */ {"OKListNotAttack", List, 0, "OKListNotAttack", TextLines, {}},
    /*  22 */ {"UseOK", Bool, 0, "UseOKEdit", CheckBox, &Settings::UseOK},
    /*  23 */ {"OKStr", Int8, 5, "OKStrEdit", ComboText, &Settings::OKStr, stops()},
    /*  24 */ {"PatrolRegion", Int, 0, "PatrolRegion", RadioGroup, {}},
    /*  25 */ {"BuyRygInBank", Bool, 0, "BuyRygInBankEdit", CheckBox, &Settings::BuyRygInBank},
    /*  26 */ {"AmountBuyRygInBank", Int, 5000, "AmountBuyRygInBankEdit", EditText, &Settings::AmountBuyRygInBank, substitute(5000)},
    /*  27 */ {"AfterBuyRygInBankMinGold", Int, 500, "AfterBuyRygInBankMinGoldEdit", EditText, &Settings::AfterBuyRygInBankMinGold, substitute(500)},
    /*  28 */ {"BuyCertificateBuyRygInBankStars", Bool, 0, "BuyCertificateBuyRygInBankStarsEdit", CheckBox, &Settings::BuyCertificateBuyRygInBankStars},
    /*  29 */ {"BuyCertificateBuyRygInBankTooths", Bool, 0, "BuyCertificateBuyRygInBankToothsEdit", CheckBox, &Settings::BuyCertificateBuyRygInBankTooths},
    /*  30 */ {"BuyCertificateBuyRygInBankIfStarsMore", Int, 5, "BuyCertificateBuyRygInBankIfStarsMoreEdit", EditText, &Settings::BuyCertificateBuyRygInBankIfStarsMore, substitute(5)},
    /*  31 */ {"BuyCertificateBuyRygInBankIfToothsMore", Int, 5, "BuyCertificateBuyRygInBankIfToothsMoreEdit", EditText, &Settings::BuyCertificateBuyRygInBankIfToothsMore, substitute(5)},
    /*  32 */ {"GoToMonyaForTickets", Bool, 0, "GoToMonyaForTicketsEdit", CheckBox, &Settings::GoToMonyaForTickets},
    /*  33 */ {"BuyTicketsForMonyaWitheTeechs", Bool, 0, "BuyTicketsForMonyaWitheTeechsEdit", CheckBox, &Settings::BuyTicketsForMonyaWitheTeechs},
    /*  34 */ {"BuyTicketsForMonyaStars", Bool, 0, "BuyTicketsForMonyaStarsEdit", CheckBox, &Settings::BuyTicketsForMonyaStars},
    /*  35 */ {"MinStarsForBuyTicketMonya", Int, 5, "MinStarsForBuyTicketMonyaEdit", EditText, &Settings::MinStarsForBuyTicketMonya, substitute(0)},
    /*  36 */ {"MinTeechsForBuyTicketMonya", Int, 5, "MinTeechsForBuyTicketMonyaEdit", EditText, &Settings::MinTeechsForBuyTicketMonya, substitute(0)},
    /*  37 */ {"MinGoldFoGoToMonya", Int, 1000, "MinGoldFoGoToMonyaEdit", EditText, &Settings::MinGoldFoGoToMonya, substitute(0)},
    /*  38 */ {"SearchRat", Bool, 0, "SearchRatEdit", CheckBox, &Settings::SearchRat},
    /*  39 */ {"SearchRatLevelFrom", Int, 1, "SearchRatLevelFromEdit", EditText, &Settings::SearchRatLevelFrom, stops()},
    /*  40 */ {"SearchRatLevelTo", Int, 1, "SearchRatLevelToEdit", EditText, &Settings::SearchRatLevelTo, stops()},
    /*  41 */ {"Petriki", Bool, 0, "PetrikiEdit", CheckBox, &Settings::Petriki},
    /*  42 */ {"PetrikiRyg", Int, 2, "PetrikiRygEdit", EditText, &Settings::PetrikiRyg, stops()},
    /*  43 */ {"PetrikiGold", Int, 300, "PetrikiGoldEdit", EditText, &Settings::PetrikiGold, stops()},
    /*  44 */ {"SearchOnSumCharacteristics", Bool, 0, "SearchOnSumCharacteristicsEdit", CheckBox, &Settings::SearchOnSumCharacteristics},
    /*  45 */ {"SearchOnSumCharacteristicsValue", Int, 1, "SearchOnSumCharacteristicsValueEdit", EditText, &Settings::SearchOnSumCharacteristicsValue, substitute(1)},
    /*  46 */ {"GoToMineIfLowHPOrLevelMilitia", Bool, 1, "GoToMineIfLowHPOrLevelMilitiaEdit", CheckBox, &Settings::GoToMineIfLowHPOrLevelMilitia},
    /*  47 */ {"GoToDozorIfLowHPOrLevelMilitia", Bool, 1, "GoToDozorIfLowHPOrLevelMilitiaEdit", CheckBox, &Settings::GoToDozorIfLowHPOrLevelMilitia},
    /*  48 */ {"IfRat", Int8, 1, "IfRatEdit", RadioGroup, &Settings::IfRat},
    /*  49 */ {"PlayThimbles3", Bool, 0, "PlayThimbles3Edit", CheckBox, &Settings::PlayThimbles3},
    /*  50 */ {"PlayThimbles9", Bool, 0, "PlayThimbles9Edit", CheckBox, &Settings::PlayThimbles9},
    /*  51 */ {"MinGoldForPlayThimbles", Int, 500, "MinGoldForPlayThimblesEdit", EditText, &Settings::MinGoldForPlayThimbles, substitute(500)},
    /*  52 */ {"MilitiaBribe", Bool, 0, "MilitiaBribeEdit", CheckBox, &Settings::MilitiaBribe},
    /*  53 */ {"MilitiaNotAttack", Bool, 1, "MilitiaNotAttackEdit", CheckBox, &Settings::MilitiaNotAttack},
    /*  54 */ {"LevelMilitia", Int, -1, "LevelMilitiaEdit", ComboText, &Settings::LevelMilitia, stops()},
    /*  55 */ {"DrinkHPBottle1", Bool, 1, "DrinkHPBottle1Edit", CheckBox, &Settings::DrinkHPBottle1},
    /*  56 */ {"DrinkHPBottle2", Bool, 1, "DrinkHPBottle2Edit", CheckBox, &Settings::DrinkHPBottle2},
    /*  57 */ {"BuyHPBottles", Bool, 0, "BuyHPBottlesEdit", CheckBox, &Settings::BuyHPBottles},
    /*  58 */ {"DrinkHPBottle1IfPercent", Int8, 50, "DrinkHPBottle1IfPercentEdit", ComboText, &Settings::DrinkHPBottle1IfPercent, stops()},
    /*  59 */ {"DrinkHPBottle2IfPercent", Int8, 80, "DrinkHPBottle2IfPercentEdit", ComboText, &Settings::DrinkHPBottle2IfPercent, stops()},
    /*  60 */ {"MinPercentForFight", Int8, 70, "MinPercentForFightEdit", ComboText, &Settings::MinPercentForFight, stops()},
    /*  61 */ {"UseForage1", Bool, 0, "UseForage1Edit", CheckBox, &Settings::UseForage1},
    /*  62 */ {"UseForage2", Bool, 0, "UseForage2Edit", CheckBox, &Settings::UseForage2},
    /*  63 */ {"BuyForage", Bool, 0, "BuyForageEdit", CheckBox, &Settings::BuyForage},
    /*  64 */ {"PercentForage1", Int8, 50, "PercentForage1Edit", ComboText, &Settings::PercentForage1, stops()},
    /*  65 */ {"PercentForage2", Int8, 80, "PercentForage2Edit", ComboText, &Settings::PercentForage2, stops()},
    /*  66 */ {"BuyPickFor", Int8, 0, "BuyPickForEdit", RadioGroup, &Settings::BuyPickFor},
    /*  67 */ {"UseBlackListNicks", Bool, 1, "UseBlackListNicksEdit", CheckBox, &Settings::UseBlackListNicks},
    /*  68 */ {"UseBlackListNicksWithCrystal", Bool, 1, "UseBlackListNicksWithCrystalEdit", CheckBox, &Settings::UseBlackListNicksWithCrystal},
    /*  69 */ {"UseDopBlackList", Bool, 0, "UseDopBlackListEdit", CheckBox, &Settings::UseDopBlackList},
    /*  70 */ {"PriorityOnBlackList", Int8, 0, "PriorityOnBlackListEdit", ComboIndex, &Settings::PriorityOnBlackList},
    /*  71 */ {"WorkInShayrb", Bool, 0, "WorkInShayrbEdit", CheckBox, &Settings::WorkInShayrb},
    /*  72 */ {"GoldForWorkShayrb", Int, 10, "GoldForWorkShayrbEdit", EditText, &Settings::GoldForWorkShayrb, substitute(10)},
    /*  73 */ {"TimeWorkInShayrb", Int, 0, "TimeWorkInShayrbEdit", ComboIndex, &Settings::TimeWorkInShayrb},
    /*  74 */ {"GOLDForNotTrain", Int, 5, "GOLDForNotTrainEdit", EditText, &Settings::GOLDForNotTrain, substitute(5)},
    /*  75 */ {"RandomDelay", Bool, 0, "RandomDelayEdit", CheckBox, &Settings::RandomDelay},
    /*  76 */ {"RandomDelayFrom", Int, 30, "RandomDelayFromEdit", EditText, &Settings::RandomDelayFrom, pair(30, "RandomDelayTo", 80)},
    /*  77 */ {"RandomDelayTo", Int, 80, "RandomDelayToEdit", EditText, &Settings::RandomDelayTo, pair(80, "RandomDelayFrom", 30)},
    /*  78 */ {"RandomDelayPercent", Int, 2, "RandomDelayPercentEdit", ComboIndex, &Settings::RandomDelayPercent, noBadText(), Conversion::RandomDelayPercent},
    /*  79 */ {"AttackBlackList", Bool, 0, "AttackBlackListEdit", CheckBox, &Settings::AttackBlackList},
    /*  80 */ {"BlackListProcent", Int8, 2, "BlackListProcentEdit", ComboIndex, &Settings::BlackListProcent, noBadText(), Conversion::BlackListProcent},
    /*  81 */ {"DelFromBlackListIfNotCorrespondSearchParam", Bool, 1, "DelFromBlackListIfNotCorrespondSearchParamEdit", CheckBox, &Settings::DelFromBlackListIfNotCorrespondSearchParam},
    /*  82 */ {"TrainAbilities", Bool, 0, "TrainAbilitiesEdit", CheckBox, &Settings::TrainAbilities},
    /*  83 */ {"TrainHP", Bool, 0, "TrainHPEdit", CheckBox, &Settings::TrainHP},
    /*  84 */ {"TrainStr", Bool, 0, "TrainStrEdit", CheckBox, &Settings::TrainStr},
    /*  85 */ {"TrainDex", Bool, 0, "TrainDexEdit", CheckBox, &Settings::TrainDex},
    /*  86 */ {"TrainStamina", Bool, 0, "TrainStaminaEdit", CheckBox, &Settings::TrainStamina},
    /*  87 */ {"TrainCunning", Bool, 0, "TrainCunningEdit", CheckBox, &Settings::TrainCunning},
    /*  88 */ {"TrainAttentiveness", Bool, 0, "TrainAttentivenessEdit", CheckBox, &Settings::TrainAttentiveness},
    /*  89 */ {"TrainCharisma", Bool, 0, "TrainCharismaEdit", CheckBox, &Settings::TrainCharisma},
    /*  90 */ {"Email", Text, 0, "EmailEdit", EditText, &Settings::Email},
    /*  91 */ {"Password", Text, 0, "PasswordEdit", EditText, &Settings::Password},
    /*  92 */ {"TimerHour", Int, 23, "TimerHourEdit", EditText, &Settings::TimerHour, stops()},
    /*  93 */ {"TimerMin", Int, 30, "TimerMinEdit", EditText, &Settings::TimerMin, stops()},
    /*  94 */ {"TimerCloseApp", Bool, 0, "TimerCloseAppEdit", CheckBox, &Settings::TimerCloseApp},
    /*  95 */ {"TimerPopupMSg", Bool, 0, "TimerPopupMSgEdit", CheckBox, &Settings::TimerPopupMSg},
    /*  96 */ {"TimerPlaySound", Bool, 0, "TimerPlaySoundEdit", CheckBox, &Settings::TimerPlaySound},
    /*  97 */ {"TimerStopBot", Bool, 0, "TimerStopBotEdit", CheckBox, &Settings::TimerStopBot},
    /*  98 */ {"TimerStartBot", Bool, 0, "TimerStartBotEdit", CheckBox, &Settings::TimerStartBot},
    /*  99 */ {"TimerShutDownComp", Bool, 0, "TimerShutDownCompEdit", CheckBox, &Settings::TimerShutDownComp},
    /* 100 */ {"TimerStartBotOnlyMine", Bool, 0, "TimerStartBotOnlyMineEdit", CheckBox, &Settings::TimerStartBotOnlyMine},
    /* 101 */ {"TimerStartBotOnlyFarm", Bool, 0, "TimerStartBotOnlyFarmEdit", CheckBox, &Settings::TimerStartBotOnlyFarm},
    /* 102 */ {"Timer2Hour", Int, 23, "Timer2HourEdit", EditText, &Settings::Timer2Hour, stops()},
    /* 103 */ {"Timer2Min", Int, 30, "Timer2MinEdit", EditText, &Settings::Timer2Min, stops()},
    /* 104 */ {"Timer2CloseApp", Bool, 0, "Timer2CloseAppEdit", CheckBox, &Settings::Timer2CloseApp},
    /* 105 */ {"Timer2PopupMSg", Bool, 0, "Timer2PopupMSgEdit", CheckBox, &Settings::Timer2PopupMSg},
    /* 106 */ {"Timer2PlaySound", Bool, 0, "Timer2PlaySoundEdit", CheckBox, &Settings::Timer2PlaySound},
    /* 107 */ {"Timer2StopBot", Bool, 0, "Timer2StopBotEdit", CheckBox, &Settings::Timer2StopBot},
    /* 108 */ {"Timer2StartBot", Bool, 0, "Timer2StartBotEdit", CheckBox, &Settings::Timer2StartBot},
    /* 109 */ {"Timer2ShutDownComp", Bool, 0, "Timer2ShutDownCompEdit", CheckBox, &Settings::Timer2ShutDownComp},
    /* 110 */ {"Timer2StartBotOnlyMine", Bool, 0, "Timer2StartBotOnlyMineEdit", CheckBox, &Settings::Timer2StartBotOnlyMine},
    /* 111 */ {"Timer2StartBotOnlyFarm", Bool, 0, "Timer2StartBotOnlyFarmEdit", CheckBox, &Settings::Timer2StartBotOnlyFarm},
    /* 112 */ {"FlagIfCaptcha", Int8, 1, "FlagIfCaptchaEdit", RadioGroup, &Settings::FlagIfCaptcha},
    /* 113 */ {"FlagIfFinishedWorkOnMine", Int8, 1, "FlagIfFinishedWorkOnMineEdit", RadioGroup, &Settings::FlagIfFinishedWorkOnMine},
    /* 114 */ {"GoToMineAfterFight", Bool, 1, "GoToMineAfterFightEdit", CheckBox, &Settings::GoToMineAfterFight},
    /* 115 */ {"GoToMineProcent", Int, 9, "GoToMineProcentEdit", ComboIndex, &Settings::GoToMineProcent},
    /* 116 */ {"MinProcentForDigInMine", Int, 1, "MinProcentForDigInMineEdit", ComboText, &Settings::MinProcentForDigInMine, stops()},
    /* 117 */ {"BuyPick", Bool, 1, "BuyPickEdit", CheckBox, &Settings::BuyPick},
    /* 118 */ {"BuyGlasses", Bool, 0, "BuyGlassesEdit", CheckBox, &Settings::BuyGlasses},
    /* 119 */ {"BuyHelmet", Bool, 0, "BuyHelmetEdit", CheckBox, &Settings::BuyHelmet},
    /* 120 */ {"AddInBlackListIfReceivedGoldFromEnemy", Bool, 1, "AddInBlackListIfReceivedGoldFromEnemyEdit", CheckBox, &Settings::AddInBlackListIfReceivedGoldFromEnemy},
    /* 121 */ {"GoldForAddInBlackList", Int, 800, "GoldForAddInBlackListEdit", EditText, &Settings::GoldForAddInBlackList, stops()},
    /* 122 */ {"DelFromBlackListIfReceivedGoldFromEnemy", Bool, 1, "DelFromBlackListIfReceivedGoldFromEnemyEdit", CheckBox, &Settings::DelFromBlackListIfReceivedGoldFromEnemy},
    /* 123 */ {"GoldForDelFromBlackList", Int, 300, "GoldForDelFromBlackListEdit", EditText, &Settings::GoldForDelFromBlackList, stops()},
    /* 124 */ {"AddInBlackListIfReceivedCrystal", Bool, 1, "AddInBlackListIfReceivedCrystalEdit", CheckBox, &Settings::AddInBlackListIfReceivedCrystal},
    /* 125 */ {"DelFromBlackListIfNotReceivedCrystal", Bool, 1, "DelFromBlackListIfNotReceivedCrystalEdit", CheckBox, &Settings::DelFromBlackListIfNotReceivedCrystal},
    /* 126 */ {"AutoAddInWhiteListIfReceivedGoldLittle", Bool, 0, "AutoAddInWhiteListIfReceivedGoldLittleEdit", CheckBox, &Settings::AutoAddInWhiteListIfReceivedGoldLittle},
    /* 127 */ {"NeedGoldForAddWhiteList", Int, 50, "NeedGoldForAddWhiteListEdit", EditText, &Settings::NeedGoldForAddWhiteList, stops()},
    /* 128 */ {"NotAttackPlayersFromWhiteList", Bool, 1, "NotAttackPlayersFromWhiteListEdit", CheckBox, &Settings::NotAttackPlayersFromWhiteList},
    /* 129 */ {"NotAttackPlayersInClan", Bool, 0, "NotAttackPlayersInClanEdit", CheckBox, &Settings::NotAttackPlayersInClan},
    /* 130 */ {"WhiteListNicks", List, 0, "WhiteListNicks", TextLines, {}},
    /* 131 */ {"WhiteListClans", List, 0, "WhiteListClans", TextLines, {}},
    /* 132 */ {"BlackListNicks", List, 0, "BlackListNicks", TextLines, {}},
    /* 133 */ {"BlackListNicksWithCrystal", List, 0, "BlackListNicksWithCrystal", TextLines, {}},
    /* 134 */ {"DopBlackList", List, 0, "DopBlackList", TextLines, {}},
    /* 135 */ {"FlagIfFinishedWorkOnFarm", Int, 1, "FlagIfFinishedWorkOnFarmEdit", RadioGroup, &Settings::FlagIfFinishedWorkOnFarm},
    /* 136 */ {"FlagIfFinishedDozor", Int, 1, "FlagIfFinishedDozorEdit", RadioGroup, &Settings::FlagIfFinishedDozor},
    /* 137 */ {"FlagIfFinishedFight", Int8, 1, "FlagIfFinishedFightEdit", RadioGroup, &Settings::FlagIfFinishedFight},
    /* 138 */ {"AudioFile", Text, 0, "AudioFileEdit", EditText, &Settings::AudioFile},
    /* 139 */ {"GoToDozor", Bool, 1, "GoToDozorEdit", CheckBox, &Settings::GoToDozor},
    /* 140 */ {"DozorTime", Int, 1, "DozorTimeEdit", ComboIndex, &Settings::DozorTime},
    /* 141 */ {"DozorProcent", Int, 9, "DozorProcentEdit", ComboIndex, &Settings::DozorProcent},
    /* 142 */ {"DelayForLoadedUrl", Int, 1, "DelayForLoadedUrlEdit", EditText, &Settings::DelayForLoadedUrl, stops()},
    /* 143 */ {"DelayForLoadedUrlTO", Int, 3, "DelayForLoadedUrlTOEdit", EditText, &Settings::DelayForLoadedUrlTo, stops()},
    /* 144 */ {"DelayForEndWork", Int, 1, "DelayForEndWorkEdit", EditText, &Settings::DelayForEndWork, stops()},
    /* 145 */ {"DelayForEndWorkTo", Int, 10, "DelayForEndWorkToEdit", EditText, &Settings::DelayForEndWorkTo, stops()},
    /* 146 */ {"DelayForNextFindEnemy", Int, 0, "DelayForNextFindEnemyEdit", EditText, &Settings::DelayForNextFindEnemy, stops()},
    /* 147 */ {"DelayForNextFindEnemyTo", Int, 2, "DelayForNextFindEnemyToEdit", EditText, &Settings::DelayForNextFindEnemyTo, stops()},
    /* 148 */ {"DelayForNextAttack", Int, 1, "DelayForNextAttackEdit", EditText, &Settings::DelayForNextAttack, stops()},
    /* 149 */ {"DelayForNextAttackTo", Int, 10, "DelayForNextAttackToEdit", EditText, &Settings::DelayForNextAttackTo, stops()},
    /* 150 */ {"DelayForAfterDozor", Int, 1, "DelayForAfterDozorEdit", EditText, &Settings::DelayForAfterDozor, stops()},
    /* 151 */ {"DelayForAfterDozorTo", Int, 10, "DelayForAfterDozorToEdit", EditText, &Settings::DelayForAfterDozorTo, stops()},
    /* 152 */ {"DelayForReconnect", Int, 10, "DelayForReconnectEdit", EditText, &Settings::DelayForReconnect, stops()},
    /* 153 */ {"DelayForReconnectTo", Int, 120, "DelayForReconnectToEdit", EditText, &Settings::DelayForReconnectTo, stops()},
    /* 154 */ {"DelayForAfterSearchCrystals", Int, 1, "DelayForAfterSearchCrystalsEDit", EditText, &Settings::DelayForAfterSearchCrystals, stops()},
    /* 155 */ {"DelayForAfterSearchCrystalsTo", Int, 10, "DelayForAfterSearchCrystalsToEDit", EditText, &Settings::DelayForAfterSearchCrystalsTo, stops()},
    /* 156 */ {"OgrEnemyLvlFrom", Int, 0, "OgrEnemyLvlFromEdit", EditText, &Settings::OgrEnemyLvlFrom, stops()},
    /* 157 */ {"OgrEnemyLvlTo", Int, 500, "OgrEnemyLvlToEdit", EditText, &Settings::OgrEnemyLvlTo, stops()},
    /* 158 */ {"OgrEnemyHPFrom", Int, 0, "OgrEnemyHPFromEdit", EditText, &Settings::OgrEnemyHPFrom, stops()},
    /* 159 */ {"OgrEnemyHPTo", Int, 500, "OgrEnemyHPToEdit", EditText, &Settings::OgrEnemyHPTo, stops()},
    /* 160 */ {"OgrEnemyStrFrom", Int, 0, "OgrEnemyStrFromEdit", EditText, &Settings::OgrEnemyStrFrom, stops()},
    /* 161 */ {"OgrEnemyStrTo", Int, 500, "OgrEnemyStrToEdit", EditText, &Settings::OgrEnemyStrTo, stops()},
    /* 162 */ {"OgrEnemyDexFrom", Int, 0, "OgrEnemyDexFromEdit", EditText, &Settings::OgrEnemyDexFrom, stops()},
    /* 163 */ {"OgrEnemyDexTo", Int, 500, "OgrEnemyDexToEdit", EditText, &Settings::OgrEnemyDexTo, stops()},
    /* 164 */ {"OgrEnemyStaminaFrom", Int, 0, "OgrEnemyStaminaFromEdit", EditText, &Settings::OgrEnemyStaminaFrom, stops()},
    /* 165 */ {"OgrEnemyStaminaTo", Int, 500, "OgrEnemyStaminaToEdit", EditText, &Settings::OgrEnemyStaminaTo, stops()},
    /* 166 */ {"OgrEnemyCunningFrom", Int, 0, "OgrEnemyCunningFromEdit", EditText, &Settings::OgrEnemyCunningFrom, stops()},
    /* 167 */ {"OgrEnemyCunningTo", Int, 500, "OgrEnemyCunningToEdit", EditText, &Settings::OgrEnemyCunningTo, stops()},
    /* 168 */ {"OgrEnemyAttentivenessFrom", Int, 0, "OgrEnemyAttentivenessFromEdit", EditText, &Settings::OgrEnemyAttentivenessFrom, stops()},
    /* 169 */ {"OgrEnemyAttentivenessTo", Int, 500, "OgrEnemyAttentivenessToEdit", EditText, &Settings::OgrEnemyAttentivenessTo, stops()},
    /* 170 */ {"OgrEnemyCharismaFrom", Int, 0, "OgrEnemyCharismaFromEdit", EditText, &Settings::OgrEnemyCharismaFrom, stops()},
    /* 171 */ {"OgrEnemyCharismaTo", Int, 500, "OgrEnemyCharismaToEdit", EditText, &Settings::OgrEnemyCharismaTo, stops()},
    /* 172 */ {"OgrEnemyLvlOKFrom", Int, 0, "OgrEnemyLvlOKFromEdit", EditText, &Settings::OgrEnemyLvlOKFrom, stops(), Conversion::None, "OgrEnemyLvlFrom"},
    /* 173 */ {"OgrEnemyLvlOKTo", Int, 0, "OgrEnemyLvlOKToEdit", EditText, &Settings::OgrEnemyLvlOKTo, stops(), Conversion::None, "OgrEnemyLvlTo"},
    /* 174 */ {"SelectTypeSearch", Int8, 0, "SelectTypeSearchEdit", ComboIndex, &Settings::SelectTypeSearch},
    /* 175 */ {"StartAlphaBlend", Int8, 190, "StartAlphaBlendEdit", TrackBar, &Settings::StartAlphaBlend},
    /* 176 */ {"MoveMousBlend", Int8, 255, "MoveMousBlendEdit", TrackBar, &Settings::MoveMousBlend},
    /* 177 */ {"DelayStayPopupMsg", Int, 10, "DelayStayPopupMsgEdit", EditText, &Settings::DelayStayPopupMsg, substitute(10)},
    // The section "[Server]": the placeholders under ".invalid" until the user sets them.
    {"Game", Text, 0, "GameEdit", EditText, &Settings::Game, noBadText(), Conversion::None, nullptr, "Server", "http://game.invalid"},
    {"Maker", Text, 0, "MakerEdit", EditText, &Settings::Maker, noBadText(), Conversion::None, nullptr, "Server", "http://maker.invalid"},
    {"Partner", Text, 0, "PartnerEdit", EditText, &Settings::Partner, noBadText(), Conversion::None, nullptr, "Server", "http://partner.invalid"},
    // The section "[Notify]": the notices sent to an address, and how long the daily
    // history files are kept.
    {"Webhook", Text, 0, "WebhookEdit", EditText, &Settings::Webhook, noBadText(), Conversion::None, nullptr, "Notify"},
    {"HistoryDays", Int, 30, "HistoryDaysEdit", EditText, &Settings::HistoryDays, substitute(30), Conversion::None, nullptr, "Notify"},
}};
// clang-format on

// The percentages of the RandomDelayPercent combo box's items.
constexpr std::array<qint32, 9> kRandomDelayPercents = { 1, 3, 5, 8, 10, 15, 20, 25, 30 };

} // namespace

// Gives a read-only view of the table without copying it. The entry numbered n in the table is at
// index n - 1, so FlagIfInjury is at 0 and DelayStayPopupMsg at 176. The first kIndexOptionCount
// entries are the unnamed section, and the named sections start at index 177 with Game. A new
// entry therefore has to go into the right part, and the matching count in the header has to grow
// with it.
std::span<const OptionSpec> options()
{
    // The array has static storage, so the span, and pointers to its entries, stay valid after the
    // call. Its length is the sum of the two counts, 177 + 5 = 182. One entry too many does not
    // compile, but one too few does: the last element would then be an empty entry with a null key
    // and a null control.
    return kOptions;
}

// Walks the table from the start and returns the first entry whose key matches, or null if there
// is none. The section is not compared, so "Game" is found whichever section the caller read it
// from; a caller that cares must check the entry's section itself. It follows that keys have to
// differ by more than case across all sections, or the later entry could not be reached. Blanks
// are not trimmed.
const OptionSpec *findOption(QAnyStringView key)
{
    // The loop takes a reference because the address of the entry is returned; with a copy, the
    // pointer would dangle as soon as the loop moved on.
    for (const OptionSpec &option : kOptions) {
        // Compares the whole key, so "TrainPet" does not match "TrainPetLeftMoney". Ignoring case
        // lets "DelayForLoadedUrlTo" find the entry that is spelled "DelayForLoadedUrlTO". The key
        // is wrapped as Latin-1 explicitly, since a plain char pointer given to QAnyStringView
        // would be taken as UTF-8; the wrapper finds the length from the terminating zero.
        if (QAnyStringView::compare(key, QLatin1StringView(option.key), Qt::CaseInsensitive) == 0)
            return &option;
    }
    // An unknown key is an ordinary result, not an error, so the caller has to test for null
    // before using the entry.
    return nullptr;
}

// The same walk by control name, but here case counts: "QuestsEdit" finds its entry and
// "questsedit" does not, while findOption accepts "quests". The names in the table must therefore
// equal the widgets' object names letter by letter, including forms such as
// "DelayForAfterSearchCrystalsEDit". The name cannot be built by adding "Edit" to the key either,
// because PatrolRegion and the lists use the bare key as control name.
const OptionSpec *findOptionByControl(QStringView control)
{
    // The first match wins here as well, so two entries must not share a control: the second would
    // never be returned.
    for (const OptionSpec &option : kOptions) {
        // Equality covers length and case, and comparing with a Latin-1 view needs no temporary
        // QString for each entry.
        if (control == QLatin1StringView(option.control))
            return &option;
    }
    // Null means that no option is bound to a control of this name.
    return nullptr;
}

// Works in one direction, from the file's number to the record's, and must be applied once only.
// For RandomDelayPercent the file's 2 becomes 5 percent, but passing that 5 in again would give
// 15. The table's defaultValue is in file form too, so it needs the same step before it is a
// record value: the default 2 of BlackListProcent stands for 30 percent.
qint32 fileToRecord(const OptionSpec &option, qint32 fileValue)
{
    // Starting from the file's number means that a case which assigns nothing hands it on
    // unchanged.
    qint32 value = fileValue;
    // All enumerators are listed and there is no default label, so a compiler that warns about
    // unhandled enumerators will point here when a Conversion is added.
    switch (option.conversion) {
    case Conversion::RandomDelayPercent:
        // Item 0 gives 1 percent and item 8 gives 30. A number outside 0 to 8 is not an item and
        // stays as it is, so 12 remains 12. The test must come before the lookup and be made on
        // signed values: as std::size_t, -1 would be a huge index far beyond the array. The size
        // is cast to qint32 so that the comparison stays signed.
        if (value >= 0 && value < qint32(kRandomDelayPercents.size()))
            value = kRandomDelayPercents[std::size_t(value)];
        break;
    case Conversion::BlackListProcent:
        // Item 2 gives 2 * 10 + 10 = 30 and item 9 gives 100. The number comes from a file and can
        // be anything in 32 bits, so the sum is done unsigned, where overflow wraps, because
        // signed overflow would be undefined behaviour. For -1 the wrapped result is 0. There is
        // no range check here, unlike the case above.
        value = static_cast<qint32>(static_cast<quint32>(value) * 10u + 10u);
        break;
    // ItemIndexPlusOne needs no arithmetic here because the file and the record hold the same
    // number; the difference of one exists only towards the combo box. The default 16 of
    // OilPipeLineValve stays 16 in the record and is shown as item 15. Subtracting one here as
    // well would shift the option twice.
    case Conversion::None:
    case Conversion::ItemIndexPlusOne:
        break;
    }
    // The cut to 8 bits comes last so that it also covers a converted number: item 25 of
    // BlackListProcent gives 260, which becomes 4. For a plain Int8 option 300 becomes 44 and -1
    // becomes 255, so the result fits the quint8 field without a further change. Other types pass
    // in full; a Bool is not reduced to 0 or 1 here, so a 5 comes back as 5 and the caller has to
    // treat non-zero as on.
    return option.type == Int8 ? (value & 0xFF) : value;
}

} // namespace quor
