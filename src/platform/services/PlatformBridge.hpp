#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

// The app's platform-side code, reached the way a phone game reaches its
// Java or Objective-C classes: an object made by its fully qualified class
// name with no arguments, methods called by name without arguments, and
// answers sent back by name ("LocalizedLogo", "Logo-ja") on the main thread.
class PlatformObject {
public:
    using Answer = std::function<void(const std::string& method, const std::string& argument)>;
    virtual ~PlatformObject() = default;
    // False when the class has no method of that name.
    virtual bool Call(const std::string& method) = 0;
    void SetAnswer(Answer answer) { answer_ = std::move(answer); }

protected:
    void SendAnswer(const std::string& method, const std::string& argument) const
    {
        if (answer_) answer_(method, argument);
    }

private:
    Answer answer_;
};

class PlatformBridge {
public:
    using Factory = std::function<std::unique_ptr<PlatformObject>()>;
    // Null (with a log line naming the class) for a class that is not there.
    static std::unique_ptr<PlatformObject> Create(const std::string& className, PlatformObject::Answer answer);
    static void Register(const std::string& className, Factory factory);

private:
    static std::map<std::string, Factory>& Classes();
};
