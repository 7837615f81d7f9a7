#pragma once
#include <QValidator>

#include <cstddef>

namespace orvex {

// Refuses characters that the units' code page (CP932) cannot hold, so that none is ever sent as
// '?', and typing beyond a byte limit of the CP932 form, the limit of the field on the wire.
class Cp932LimitValidator : public QValidator {
    Q_OBJECT
public:
    Cp932LimitValidator(std::size_t limit, QObject* parent) : QValidator(parent), m_limit(limit) {}
    State validate(QString& input, int& pos) const override;

private:
    std::size_t m_limit;
};

} // namespace orvex
