/*
 * Pins the exact text that the save exceptions build. A message is a fixed head with the save and
 * user filled in, then an optional block with additional info, then an optional block with the
 * inner exception's message. The tests check the heads alone, both blocks together, and each block
 * without the other.
 */
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ostrel {
namespace {

// Makes the exception_ptr directly, without a throw and catch, so that it can be passed straight
// to a constructor.
std::exception_ptr InnerError(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

TEST(SaveExceptions, HeadsAreExactQuotesIncluded) {
    // Empty info and no inner error leave the bare head. The first three heads have their last
    // quote after the exclamation mark, and the comparison is character by character.
    EXPECT_EQ(SaveNotFoundException("u", "s", "").Message(), "Save 's' for user 'u was not found!'");
    EXPECT_EQ(SaveAlreadyExistsException("u", "s", "").Message(), "Save 's' for user 'u already exists!'");
    EXPECT_EQ(SaveDeserializationFailedException("u", "s", "").Message(),
              "Save 's' for user 'u couldn't be deserialized!'");
    EXPECT_EQ(SaveFailedException("u", "s", "", nullptr).Message(),
              "Save 's' for user 'u' couldn't be saved!");
    EXPECT_EQ(SaveRemoveFailedException("u", "s", "", nullptr).Message(),
              "Save 's' for user 'u' couldn't be removed!");
    EXPECT_EQ(SavesFetchFailedException("u", "", nullptr).Message(), "Saves fetch for user 'u' failed!");
    EXPECT_EQ(NoAccessToCloudException("u", "", nullptr).Message(), "Cannot access cloud! User='u'.");
}

TEST(SaveExceptions, InfoAndInnerErrorFollowTheHead) {
    const SaveFailedException failure("u", "s", "info", InnerError("m"));
    EXPECT_EQ(failure.Message(), "Save 's' for user 'u' couldn't be saved!\n\nAdditional info:\ninfo"
                                 "\n\nInner exception (innerException):\nm");
    // what() has to carry the whole composed message, because code that catches std::exception
    // sees nothing else.
    EXPECT_STREQ(failure.what(), failure.Message().c_str());
    EXPECT_EQ(failure.User(), "u");
    EXPECT_EQ(failure.Name(), "s");
    EXPECT_TRUE(failure.InnerException());
}

TEST(SaveExceptions, InnerErrorWithoutInfo) {
    // The block for empty info is left out with its heading, so the inner error follows the head
    // after a single blank line.
    EXPECT_EQ(SavesFetchFailedException("u", "", InnerError("disk gone")).Message(),
              "Saves fetch for user 'u' failed!\n\nInner exception (innerException):\ndisk gone");
}

TEST(SaveExceptions, InfoWithoutInnerError) {
    EXPECT_EQ(
        SaveNotFoundException("u", "s",
                              "Save file couldn't be removed from the device, because save file "
                              "does not exist.")
            .Message(),
        "Save 's' for user 'u was not found!'\n\nAdditional info:\nSave file couldn't be removed from the "
        "device, because save file does not exist.");
}

} // namespace
} // namespace Ostrel
