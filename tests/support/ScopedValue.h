#pragma once
// A process-wide variable set to a value for the life of the object, and put back as it was.

#include <utility>

template <class Value>
class ScopedValue {
public:
    ScopedValue(Value& variable, Value value)
        : m_variable(variable)
        , m_kept(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedValue() { m_variable = std::move(m_kept); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    Value& m_variable;
    Value m_kept;
};
