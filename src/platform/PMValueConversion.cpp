/*
 * Switches on the type of a print manager value and builds the matching value for the ticket and
 * template wrappers to hand out.
 */
#include "platform/PMValueConversion.h"

#include "os/PMGuard.h"
#include "os/Trace.h"

Status pmObjectValueFromPlatformValue(const yuld::Value& value, yuld::Value& object) {
  return yuld::guardStatus([&] {
    yuld::Value converted;
    switch (value.type()) {
      case yuld::ValueType::String:
        converted = yuld::Value::string(*value.asString());
        break;
      case yuld::ValueType::Data:
        converted = yuld::Value::data(*value.asData());
        break;
      case yuld::ValueType::Number: {
        // For example, unsigned 9223372036854775808 has the same 64 bits as the lowest signed
        // integer, and only the flag tells them apart.
        const yuld::Number& number = *value.asNumber();
        // An integer above the signed range keeps its flag with its bits.
        converted = number.isFloat()
                        ? yuld::Value::float64(number.realValue())
                        : yuld::Value::number({yuld::NumberType::SInt64, number.integer, 0.0,
                                               number.isUnsigned});
        break;
      }
      case yuld::ValueType::Boolean:
        converted = yuld::Value::boolean(*value.asBoolean());
        break;
      case yuld::ValueType::Date:
        converted = yuld::Value::date(*value.asDate());
        break;
      case yuld::ValueType::Array:
      case yuld::ValueType::Dictionary:
        // The elements are not visited, so numbers inside keep their stored types.
        converted = value;
        break;
      case yuld::ValueType::None:
        return YULD_REFUSE("no value to convert for the print system");
    }
    // A type without a case above would arrive here with an empty result, so a new one needs its
    // own case.
    object = std::move(converted);
    return kNoErr;
  });
}
