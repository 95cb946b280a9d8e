#pragma once
#include <string>

// A behaviour that buttons and hold areas can call by name. A scene binds a
// button to a target object and a message; the message goes to every
// receiver on that object. Answers false for a name it does not know.
class IUIMessageReceiver {
public:
    virtual ~IUIMessageReceiver() = default;
    virtual bool OnUIMessage(const std::string& name, const std::string& argument) = 0;
};
