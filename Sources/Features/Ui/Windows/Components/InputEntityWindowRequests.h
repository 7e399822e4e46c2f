// Included inside the body of InputEntity: window requests by the smart
// reference of the window's ui entity. They look in the ui context of the root
// this entity belongs to; a reference that no ui entity carries gives a request
// without a ui entity (null). std::logic_error for an entity of an input
// context that belongs to no root (there is no ui context to look in).
void AddWindowOpenRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow);
void AddWindowCloseRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow);
