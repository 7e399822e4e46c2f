/*
 * Abstract interface for reading and writing values by key, with one family of methods per stored
 * type; ISave extends it with identity, metadata and change counting, and DictionarySave
 * implements both. The type is part of the method name, so a caller must read a value with the
 * family that wrote it. The lookups are not const, which is why code holding a const ISave reads
 * through GetAllSaveEntries instead.
 */
#pragma once

#include "Sources/Features/Saves/Data/DateTimeOffset.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrel {

// Typed key-value access to stored values. Keys compare exactly. A get
// without a default gives the type's default (false, 0, "", the zero date)
// when nothing is stored; a get with a default gives that default instead.
class ISaveDataController {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ISaveDataController() = default;

    virtual void Clear() = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Takes no type: DictionarySave removes the key from all of its maps.
    virtual void DeleteKey(std::string_view key) = 0;

    virtual bool GetBool(std::string_view key) = 0;
    // The default is only returned, not stored: in DictionarySave a later HasKey still says false.
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual void SetBool(std::string_view key, bool newValue) = 0;

    virtual std::int32_t GetInt(std::string_view key) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual void SetInt(std::string_view key, std::int32_t newValue) = 0;

    virtual std::int64_t GetLong(std::string_view key) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual void SetLong(std::string_view key, std::int64_t newValue) = 0;

    virtual float GetFloat(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetFloat(std::string_view key, float newValue) = 0;

    virtual double GetDouble(std::string_view key) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    virtual void SetDouble(std::string_view key, double newValue) = 0;

    virtual std::string GetString(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view newValue) = 0;

    virtual DateTimeOffset GetDate(std::string_view key) = 0;
    virtual DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& defaultValue) = 0;
    virtual void SetDate(std::string_view key, const DateTimeOffset& newValue) = 0;
};

} // namespace Ostrel
