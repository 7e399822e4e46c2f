/*
 * Registers the level console commands and carries them out by turning typed positions or numbers
 * into level records. Loading hands a LevelDescriptor to LevelService, progress is written
 * straight onto the track's MetaEntity, and ending a run goes through GameStateService. The string
 * a method returns is its reply, and a lookup that finds no level to load throws
 * std::runtime_error before the load is requested. Zone and level positions count from 0, while
 * absolute numbers count from 1 over the whole track.
 */
#include "Sources/Features/Levels/Console/LevelConsoleCommands.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"

#include <stdexcept>

namespace Ostrel {
namespace {

// A descriptor can carry positions that match no level, so a null levelConfig is the sign of a
// failed lookup. The track is a separate argument so that the message names the type that was
// asked for, whatever list the descriptor holds.
void RequireLevel(const LevelDescriptor& descriptor, ZoneListType type) {
    if (!descriptor.levelConfig)
        throw std::runtime_error("track " + std::string(ToString(type)) + ", zone " +
                                 std::to_string(descriptor.zoneIndex) + ", level " +
                                 std::to_string(descriptor.levelIndex) + " names no level");
}

std::string Describe(const LevelDescriptor& descriptor) {
    return std::string(ToString(descriptor.zoneListType())) + " zone " +
           std::to_string(descriptor.zoneIndex) + " level " + std::to_string(descriptor.levelIndex) +
           " (number " + std::to_string(descriptor.absoluteLevelIndex) + ")";
}

} // namespace

// The commands are bound to `this`, and their registrations stay in _commands for as long as the
// object lives. The names listed for a command follow the parameter order of its method, so change
// both together.
LevelConsoleCommands::LevelConsoleCommands(LevelService& levelService, GameStateService& gameStateService,
                                           Contexts& contexts, engine::Console& console)
    : _levelService(levelService)
    , _gameStateService(gameStateService)
    , _contexts(contexts) {
    using Self = LevelConsoleCommands;
    _commands.push_back(console.Register("LoadLevel", this, &Self::LoadLevel,
                                         {"Loads a level by 0-based zone and level positions",
                                          {"zoneNumber", "levelNumber", "zoneListType"}}));
    _commands.push_back(console.Register(
        "LoadLevelWithAbsoluteIndex", this, &Self::LoadLevelWithAbsoluteIndex,
        {"Loads a level by its 1-based number over the track", {"absoluteIndex", "zoneListType"}}));
    _commands.push_back(console.Register("SetProgress", this, &Self::SetProgress,
                                         {"Sets the furthest unlocked level (positions are clamped)",
                                          {"zoneNumber", "levelNumber", "zoneListType"}}));
    _commands.push_back(console.Register(
        "SetProgressAbsoluteIndex", this, &Self::SetProgressAbsoluteIndex,
        {"Sets the furthest unlocked level by its 1-based number", {"absoluteLevelIndex", "zoneListType"}}));
    _commands.push_back(
        console.Register("ForceSuccess", this, &Self::ForceSuccess, {"Wins the run (only in Gameplay)", {}}));
    _commands.push_back(console.Register("ForceFailure", this, &Self::ForceFailure,
                                         {"Loses the run (only in Gameplay)", {}}));
    _commands.push_back(console.Register("UnlockAllLevels", this, &Self::UnlockAllLevels,
                                         {"Unlocks every level of the track", {"zoneListType"}}));
}

std::string LevelConsoleCommands::LoadLevel(int zoneNumber, int levelNumber, ZoneListType zoneListType) {
    const LevelDescriptor descriptor = _levelService.Descriptor(zoneListType, zoneNumber, levelNumber);
    // The check precedes the request, so a position without a level is never passed on for
    // loading.
    RequireLevel(descriptor, zoneListType);
    _levelService.RequestLevelLoad(descriptor);
    return "loading " + Describe(descriptor);
}

std::string LevelConsoleCommands::LoadLevelWithAbsoluteIndex(int absoluteIndex, ZoneListType zoneListType) {
    const LevelDescriptor descriptor = _levelService.Descriptor(zoneListType, absoluteIndex);
    // This message quotes the number that was given, where RequireLevel would report the
    // descriptor's zone and level positions.
    if (!descriptor.levelConfig)
        throw std::runtime_error("track " + std::string(ToString(zoneListType)) + " has no level number " +
                                 std::to_string(absoluteIndex));
    _levelService.RequestLevelLoad(descriptor);
    return "loading " + Describe(descriptor);
}

std::string LevelConsoleCommands::SetProgress(int zoneNumber, int levelNumber, ZoneListType zoneListType) {
    MetaEntity& entity = _levelService.ZoneListEntity(zoneListType);
    // Clamping has to precede the lookups: GetZoneConfig answers an outside position with the last
    // zone, so an unclamped number could be stored beside a zone it does not belong to.
    _levelService.ClampZoneAndLevelIndices(zoneNumber, levelNumber, zoneListType);
    const auto zone = entity.zoneList().value->GetZoneConfig(zoneNumber);
    // Zone and level are replaced as a pair, because MaxUnlockedAbsoluteLevel combines the two
    // stored indices into one number.
    entity.ReplaceMaxUnlockedZone(zone, zoneNumber);
    entity.ReplaceMaxUnlockedLevel(zone->GetLevelConfig(levelNumber), levelNumber);
    return "progress of " + std::string(ToString(zoneListType)) + ": zone " + std::to_string(zoneNumber) +
           " level " + std::to_string(levelNumber);
}

// Nothing is clamped here: a number past the end throws before the entity changes. In a track with
// zones of 3 and 2 levels, number 4 is stored as zone 1, level 0.
std::string LevelConsoleCommands::SetProgressAbsoluteIndex(int absoluteLevelIndex,
                                                           ZoneListType zoneListType) {
    MetaEntity& entity = _levelService.ZoneListEntity(zoneListType);
    const auto& list = entity.zoneList().value;
    int zoneIndex = 0;
    const auto level = list->GetLevelWithAbsoluteIndex(absoluteLevelIndex, zoneIndex);
    if (!level)
        throw std::runtime_error("track " + std::string(ToString(zoneListType)) + " has no level number " +
                                 std::to_string(absoluteLevelIndex) + " (1 to " +
                                 std::to_string(list->totalLevelCount()) + ")");
    const auto zone = list->GetZoneConfig(zoneIndex);
    // The lookup returns the record and its zone, so the position inside the zone is found again
    // from the record.
    const int levelIndex = zone->GetLevelIndex(level);
    entity.ReplaceMaxUnlockedZone(zone, zoneIndex);
    entity.ReplaceMaxUnlockedLevel(level, levelIndex);
    return "progress of " + std::string(ToString(zoneListType)) + ": zone " + std::to_string(zoneIndex) +
           " level " + std::to_string(levelIndex);
}

// Outside Gameplay this replies with a message instead of throwing, and requests nothing.
std::string LevelConsoleCommands::ForceResult(bool success) {
    if (_gameStateService.CurrentState() != GameState::Gameplay)
        return "not in Gameplay: nothing to end";
    // Keep this order: the outcome is requested before the state that ends the run.
    _gameStateService.RequestGameResultChange(success ? GameResult::Success : GameResult::Failure);
    _gameStateService.RequestStateChange(GameState::GameOver);
    return success ? "the run ends in Success" : "the run ends in Failure";
}

std::string LevelConsoleCommands::ForceSuccess() {
    return ForceResult(true);
}

std::string LevelConsoleCommands::ForceFailure() {
    return ForceResult(false);
}

// Progress is one furthest position, so moving it to the last level of the last zone covers the
// whole track. With zones of 3 and 2 levels this calls SetProgress with zone 1, level 1, and
// returns its reply.
std::string LevelConsoleCommands::UnlockAllLevels(ZoneListType zoneListType) {
    const auto& list = _levelService.ZoneListEntity(zoneListType).zoneList().value;
    const int lastZone = list->zoneCount() - 1;
    return SetProgress(lastZone, list->GetZoneConfig(lastZone)->levelCount() - 1, zoneListType);
}

} // namespace Ostrel
