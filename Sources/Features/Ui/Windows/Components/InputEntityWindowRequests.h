// Included inside the body of InputEntity: window requests by the smart
// reference of the window's ui entity. They always look in the ui context of
// the shared root; a reference that no ui entity carries gives a request
// without a ui entity (null).
void AddWindowOpenRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow);
void AddWindowCloseRequest(const std::shared_ptr<Ostrel::SmartReference>& referenceToWindow);
