// Included inside the body of Ostrel::EntityIdComponent.
// The id no entity has.
static constexpr int NullId = -1;
