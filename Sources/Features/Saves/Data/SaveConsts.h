/*
 * Holds the fixed names used by the save code: provider and user ids, and the reserved keys under
 * which a save keeps its metadata.
 */
#pragma once

namespace Ostrel::SaveConsts {

// The constants keep the names the game's design gives them.
// NOLINTBEGIN(readability-identifier-naming)
inline constexpr const char* LogKey = "Saves";
inline constexpr const char* CloudStorageProviderId = "CloudStorageProvider";
inline constexpr const char* LocalStorageProviderId = "LocalStorageProvider";
inline constexpr const char* DummyUserId = "DummyUserId";
// These keys share the maps with all other entries, so another value of the same type stored under
// one would replace the metadata. They end up in the serialized text, so renaming one makes
// existing saves read as having no such metadata.
inline constexpr const char* CreationDateTimeKey = "osl.saveMetaData.creationDateTime";
inline constexpr const char* CreationVersionKey = "osl.saveMetaData.creationVersion";
inline constexpr const char* LastModificationDateTimeKey = "osl.saveMetaData.lastModificationDateTime";
inline constexpr const char* LastModificationVersionKey = "osl.saveMetaData.lastModificationVersion";
inline constexpr const char* LocalDirtyCountKey = "osl.saveMetaData.localDirtyCount";
inline constexpr const char* LocalLastSyncedChangeTagKey = "osl.saveMetaData.localLastSyncedChangeTag";
inline constexpr const char* CloudChangeTagKey = "osl.saveMetaData.cloudChangeTag";
inline constexpr const char* ChangeTagKey = "osl.saveMetaData.changeTag";
// NOLINTEND(readability-identifier-naming)

} // namespace Ostrel::SaveConsts
