/*
 * Keeps shared event names as compile-time text constants, so that code which logs an event and
 * code which looks for it can use one spelling. The struct has no state and serves as a scope for
 * the names. The values are what leaves the program when one is passed to an analytics call, so a
 * constant can be renamed freely, but changing its text produces a different event.
 */
#pragma once

namespace Ostrel::Common {

// Names of common application, screen, purchase and advertising events.
struct CommonEvents {
    // An ordinary non-empty text, so a check for an empty name does not catch it.
    static constexpr const char* NONE = "none";
    static constexpr const char* SCREEN_MAIN_MENU = "screen_main_menu";
    static constexpr const char* SCREEN_OPTIONS = "screen_options";
    static constexpr const char* SCREEN_ACHIEVEMENTS = "screen_achievements";
    static constexpr const char* SCREEN_PAUSE = "screen_pause";
    static constexpr const char* BUTTON_CREDITS = "button_credits";
    static constexpr const char* BUTTON_HAND = "button_hand";
    // This name, APP_END and ON_QUIT have three different values, so events logged under one are
    // not counted under the others.
    static constexpr const char* GAME_QUIT = "game_quit";
    static constexpr const char* GAME_RESTART = "game_restart";
    static constexpr const char* GAME_ACHIEVEMENTS = "game_achievements";
    static constexpr const char* APP_LAUNCH = "app_launch";
    static constexpr const char* APP_END = "app_end";
    static constexpr const char* APP_CRASH = "app_crash";
    static constexpr const char* BUTTON_MORE_GAMES = "button_more_games";
    static constexpr const char* BUTTON_RATE_APP = "button_rate_app";
    // Not an alias of BUTTON_RATE_APP: the two texts differ and name separate events.
    static constexpr const char* RATE_US_BUTTON = "rate_us_button";
    static constexpr const char* INAPP_TRANSACTION = "inapp_transaction";
    static constexpr const char* INAPP_ITEM = "inapp_item";
    static constexpr const char* INAPP_FAILED = "inapp_failed";
    static constexpr const char* INAPP_RESTORE_FAILED = "inapp_restore_failed";
    static constexpr const char* INAPP_RESTORE_SUCCESS = "inapp_restore_success";
    static constexpr const char* START_ANALYTICS = "start_analytics";
    static constexpr const char* USER_DEVICE = "user_device";
    static constexpr const char* AD_PROVIDER_ERROR = "ad_provider_error";
    static constexpr const char* AD_CONFIGURATION_ERROR = "ad_configuration_error";
    static constexpr const char* NO_MORE_ADS = "no_more_ads";
    static constexpr const char* REWARDED_VIDEOS_TIMEOUT = "rewarded_videos_timeout";
    static constexpr const char* REWARDED_VIDEOS_COMPLETED = "rewarded_videos_completed";
    static constexpr const char* OS_VERSION = "os_version";
    static constexpr const char* FPS = "fps";
    static constexpr const char* DEVICE_SPECS = "device_specs";
    static constexpr const char* BOOT_STARTED = "boot_started";
    static constexpr const char* BOOT_DONE = "boot_done";
    static constexpr const char* ASSETBUNDLE_DOWNLOADED = "assetbundle_downloaded";
    static constexpr const char* ASSETBUNDLE_ERROR = "assetbundle_error";
    // The capital letters are part of the value, unlike in its lower-case neighbours, and matter
    // wherever names are compared by letter case.
    static constexpr const char* IOS_VERSION = "iOS_version";
    // The values of this group contain "app" although the constants do not, so search for the text
    // when tracing a logged event.
    static constexpr const char* ON_QUIT = "on_app_quit";
    static constexpr const char* ON_PAUSE = "on_app_pause";
    static constexpr const char* ON_FOCUS = "on_app_focus";
};

} // namespace Ostrel::Common
