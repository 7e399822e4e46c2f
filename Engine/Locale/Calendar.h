#pragma once

#include <cstdint>

namespace engine::calendar {

// Arithmetic of the proleptic Gregorian calendar, counted in days from
// 0001-01-01 (day 0).
struct CivilDate {
    int year;
    int month;
    int day;
};

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to a date of year 1 or later.
std::int64_t DaysFromCivil(int year, int month, int day);
// The date `days` after 0001-01-01 (days >= 0).
CivilDate CivilFromDays(std::int64_t days);

} // namespace engine::calendar
