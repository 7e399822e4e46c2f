// Included inside the body of Ostrel::EntityIdComponent.
// The id no entity has.
static constexpr int NullId = -1; // NOLINT(readability-identifier-naming): named by the game's design
// A number given once per assignment over the whole process. Ids restart at 0
// when a context is reset; the serial never repeats, so a reference taken
// before the reset cannot match an unrelated entity that got the same id.
unsigned long long serial{};
