// The analytics records: one per kind of event, each written as one JSON object of its public fields.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Marrowlight::GameSDK {

/// The base of the records; the JSON text holds the writable fields in declaration order.
class BaseAnaData {
public:
    // Virtual, so a record held through a BaseAnaData pointer is destroyed as its real type,
    // including its strings and lists.
    virtual ~BaseAnaData() = default;
    // How much is reset is each record's own choice: the stage records reset three fields, some
    // records reset all of them and several reset nothing. A caller that reuses a record must
    // therefore set every field it sends rather than count on a blank one.
    virtual void ClearData() = 0;
    [[nodiscard]] virtual std::string ToJson() const = 0;

    /// One entry of a tool-use list.
    struct BAMetaData {
        std::string id;
        int num = 0;
        // Names each field for the visitor v. The quoted text is the JSON name, so renaming the
        // C++ member leaves the written record alone, while changing the text changes what the
        // receiver sees.
        template <class V> void Visit(V& v) {
            v("id", id);
            v("num", num);
        }
    };
};

/// Adds ToJson through the record's Visit.
template <class Self>
class BARecord : public BaseAnaData {
public:
    // The cast finds the concrete record without a virtual Visit, which a template method could
    // not be. It holds only if each record passes itself as Self, as in class X : BARecord<X>;
    // naming another record there would compile but read the object as the wrong type.
    [[nodiscard]] std::string ToJson() const override {
        return eng::json::ToJsonText(static_cast<const Self&>(*this));
    }
};

/// The fields a level's stage records share, in their written order.
struct BAStageFields {
    // A new shared field needs two edits, one here and one at the same place in VisitStage; a
    // field missing from VisitStage is never written.
    std::string stage_id;
    std::string stage_form_id;
    int round = 0;
    int straight_win = 0;
    int type = 0;
    int tile = 0;
    int layer = 0;
    int tile_left = 0;
    int layer_left = 0;
    int temp = 0;
    int count = 0;
    int status = 0;
    int cost_time = 0;
    // Holds one id and num pair per entry; ClearStage empties it, so entries do not carry over
    // into the next use of the record.
    std::vector<BaseAnaData::BAMetaData> tool_use;
    bool is_saved = false;
    bool is_nonet = false;
    int ad_num = 0;

    // Resets only the saved flag, the ad count and the tool list. The ids, round, tile and layer
    // counts, status, cost_time and is_nonet keep their last values until the owner overwrites
    // them.
    void ClearStage() {
        is_saved = false;
        ad_num = 0;
        tool_use.clear();
    }
    /// toolId, when given, is written after cost_time, as a stage event has it.
    template <class V> void VisitStage(V& v, int* toolId = nullptr) {
        // The order of these calls is the order of the JSON fields, and it must stay in step with
        // the declarations above.
        v("stage_id", stage_id);
        v("stage_form_id", stage_form_id);
        v("round", round);
        v("straight_win", straight_win);
        v("type", type);
        v("tile", tile);
        v("layer", layer);
        v("tile_left", tile_left);
        v("layer_left", layer_left);
        v("temp", temp);
        v("count", count);
        v("status", status);
        v("cost_time", cost_time);
        // The test is on the pointer, not the number: BAStageEventDta always passes an address, so
        // a tool_id of 0 is still visited, while BAMainStageData passes nothing and has no such
        // field.
        if (toolId != nullptr) {
            v("tool_id", *toolId);
        }
        v("tool_use", tool_use);
        v("is_saved", is_saved);
        v("is_nonet", is_nonet);
        v("ad_num", ad_num);
    }
};

// Takes its fields from BAStageFields and its ToJson from BARecord. The cast in ToJson goes to
// this class, which is what makes the fields of the second base reachable.
class BAMainStageData final : public BARecord<BAMainStageData>, public BAStageFields {
public:
    // A static constant that Visit does not pass on, so the event name is not part of the JSON
    // text and has to be sent beside it.
    static constexpr const char* key = "main_stage";

    void ClearData() override { ClearStage(); }
    template <class V> void Visit(V& v) { VisitStage(v); }
};

// Differs from the main stage record in two ways: its key is written into the JSON as the first
// field, and tool_id appears between cost_time and tool_use.
class BAStageEventDta final : public BARecord<BAStageEventDta>, public BAStageFields {
public:
    // An ordinary member rather than a static constant, because Visit hands it to the visitor like
    // any other field. ClearData leaves it alone, so the name survives reuse.
    std::string key = "stage_event";
    int tool_id = 0;

    // tool_id is not among the shared fields, so it keeps its value here and must be set for each
    // event.
    void ClearData() override { ClearStage(); }
    template <class V> void Visit(V& v) {
        v("key", key);
        VisitStage(v, &tool_id);
    }
};

class BAADImporessData final : public BARecord<BAADImporessData> {
public:
    static constexpr const char* key = "ad_impress";
    std::string ad_place;
    // Nothing is reset; ad_place stays until the next event overwrites it.
    void ClearData() override {}
    template <class V> void Visit(V& v) { v("ad_place", ad_place); }
};

// Has the same single field as the impression record but no key of its own, so the sender must
// supply the event name.
class BAADClickData final : public BARecord<BAADClickData> {
public:
    std::string ad_place;
    void ClearData() override {}
    template <class V> void Visit(V& v) { v("ad_place", ad_place); }
};

class BAADNoShowData final : public BARecord<BAADNoShowData> {
public:
    std::string ad_type;
    std::string ad_place;
    // Both fields are cleared, so a reused record starts with empty texts.
    void ClearData() override {
        ad_type.clear();
        ad_place.clear();
    }
    template <class V> void Visit(V& v) {
        v("ad_type", ad_type);
        v("ad_place", ad_place);
    }
};

class BAAdEventRevenueData final : public BARecord<BAAdEventRevenueData> {
public:
    static constexpr const char* key = "ad_event_revenue";
    std::string ad_platform;
    std::string ad_id;
    std::string ad_type;
    std::string ad_display_type;
    std::string ad_network;
    std::string ad_place;
    double ad_money = 0.0;
    std::string currency;
    // Assigning a fresh record puts every field back to its declared default, so a field added
    // later is reset without an edit here. The static key is not part of the object and is
    // unaffected.
    void ClearData() override { *this = BAAdEventRevenueData(); }
    template <class V> void Visit(V& v) {
        v("ad_platform", ad_platform);
        v("ad_id", ad_id);
        v("ad_type", ad_type);
        v("ad_display_type", ad_display_type);
        v("ad_network", ad_network);
        v("ad_place", ad_place);
        v("ad_money", ad_money);
        v("currency", currency);
    }
};

class BACreateOrderData final : public BARecord<BACreateOrderData> {
public:
    static constexpr const char* key = "create_order";
    float price = 0.0f;
    std::string currency;
    int quantity = 0;
    std::string order_id;
    std::string product_id;
    std::string receipt_id;
    std::string role_id;
    std::string role_name;
    void ClearData() override { *this = BACreateOrderData(); }
    template <class V> void Visit(V& v) {
        v("price", price);
        v("currency", currency);
        v("quantity", quantity);
        v("order_id", order_id);
        v("product_id", product_id);
        v("receipt_id", receipt_id);
        v("role_id", role_id);
        v("role_name", role_name);
    }
};

// Carries the order fields again together with the outcome, so a result can be read without its
// create_order record.
class BAPaymentResultData final : public BARecord<BAPaymentResultData> {
public:
    static constexpr const char* key = "payment_result";
    bool success = false;
    float price = 0.0f;
    std::string currency;
    int quantity = 0;
    std::string order_id;
    std::string server_order_id;
    std::string product_id;
    std::string receipt_id;
    int http_code = 0;
    std::string http_message;
    std::string role_id;
    std::string role_name;
    // Resets success to false and http_code to 0 along with the texts, so an earlier payment's
    // outcome cannot show up in the next one.
    void ClearData() override { *this = BAPaymentResultData(); }
    template <class V> void Visit(V& v) {
        v("success", success);
        v("price", price);
        v("currency", currency);
        v("quantity", quantity);
        v("order_id", order_id);
        v("server_order_id", server_order_id);
        v("product_id", product_id);
        v("receipt_id", receipt_id);
        v("http_code", http_code);
        v("http_message", http_message);
        v("role_id", role_id);
        v("role_name", role_name);
    }
};

class BAGameTriggerEventData final : public BARecord<BAGameTriggerEventData> {
public:
    std::string name;
    void ClearData() override { name.clear(); }
    template <class V> void Visit(V& v) { v("name", name); }
};

class BAGameTriggerGiftData final : public BARecord<BAGameTriggerGiftData> {
public:
    std::string product_id;
    std::string product_name;
    // A whole number, unlike the float price of the order and payment records: 4.99 is stored here
    // as 499.
    int price = 0; ///< cents
    bool is_first = false;
    void ClearData() override {}
    template <class V> void Visit(V& v) {
        v("product_id", product_id);
        v("product_name", product_name);
        v("price", price);
        v("is_first", is_first);
    }
};

class BAGuideData final : public BARecord<BAGuideData> {
public:
    static constexpr const char* key = "game_guide";
    std::string guide_id;
    std::string guide_name;
    std::string guide_state;
    void ClearData() override {}
    template <class V> void Visit(V& v) {
        v("guide_id", guide_id);
        v("guide_name", guide_name);
        v("guide_state", guide_state);
    }
};

class BALoadingData final : public BARecord<BALoadingData> {
public:
    static constexpr const char* key = "loading_event";
    std::string client_event_fail_code;
    std::string client_event_fail_msg;
    std::string client_event_id;
    std::string client_event_name;
    bool is_key_event_step = false;
    std::string app_version;
    // Keeps all fields, including the fail code and message, so a step that succeeds after a
    // failed one must blank those two itself.
    void ClearData() override {}
    template <class V> void Visit(V& v) {
        v("client_event_fail_code", client_event_fail_code);
        v("client_event_fail_msg", client_event_fail_msg);
        v("client_event_id", client_event_id);
        v("client_event_name", client_event_name);
        v("is_key_event_step", is_key_event_step);
        v("app_version", app_version);
    }
};

class BAPolicyData final : public BARecord<BAPolicyData> {
public:
    int status = 0;
    void ClearData() override {}
    template <class V> void Visit(V& v) { v("status", status); }
};

// Holds values common to several events and has no key; the values stay in place between uses
// because ClearData does nothing.
class BATkCommonData final : public BARecord<BATkCommonData> {
public:
    int stage = 0;
    int coin = 0;
    std::string test_group;
    void ClearData() override {}
    template <class V> void Visit(V& v) {
        v("stage", stage);
        v("coin", coin);
        v("test_group", test_group);
    }
};

} // namespace Marrowlight::GameSDK
