/*
 * Forwards sequence and delayed-call requests to the engine's shared sequences object, passing
 * this behaviour along as the owner. Stopping by handle is the exception: the handle alone
 * identifies the sequence.
 */
#include "platform/core/Behaviour.hpp"

#include "platform/core/Engine.hpp"

int Behaviour::StartSequence(const std::string& name, Sequence routine)
{
    return engine().sequences().Start(*this, name, std::move(routine));
}
void Behaviour::StopSequence(const std::string& name) { engine().sequences().Stop(*this, name); }
void Behaviour::StopSequence(int handle) { engine().sequences().Stop(handle); }
void Behaviour::StopAllSequences() { engine().sequences().StopAll(*this); }
bool Behaviour::IsRunning(const std::string& name) const { return engine().sequences().IsRunning(*this, name); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn)
{
    engine().sequences().Invoke(*this, name, delay, std::move(fn));
}
// A null name means no particular name is asked for; the overload below passes the address of one.
void Behaviour::CancelInvoke() { engine().sequences().CancelInvoke(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { engine().sequences().CancelInvoke(*this, &name); }
void Behaviour::Doze() { dozing_ = true; }
void Behaviour::Rouse()
{
    // A behaviour that is awake never reaches the engine, so repeated calls cost little.
    if (dozing_) engine().Rouse(*this);
}

bool Behaviour::IsInvoking(const std::string& name) const { return engine().sequences().IsInvoking(*this, name); }
