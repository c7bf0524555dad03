// InterceptOrderSide.h: InterceptOrderSide, a side that writes down its two
// intercept orders (the air order's AssignInterceptMission, kind 'S'; the
// intercept question's CreateInterceptMission, kind 'I') in a list the test
// keeps, instead of forming the mission.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IDList.h"
#include "missions/Side.h"

struct InterceptOrder {
    char kind;   // 'S' AssignInterceptMission (OrderSideMission), 'I' CreateInterceptMission (OrderIntercept)
    uint16_t side;
    std::vector<uint16_t> units;
    std::vector<uint16_t> targets;
};

class InterceptOrderSide : public Side {
public:
    InterceptOrderSide(const char* name, uint16_t id, std::vector<InterceptOrder>& orders) : Side(name, id), orders_(orders)
    {
    }

    uint16_t AssignInterceptMission(const IDList* selected, const IDList* targets) override
    {
        orders_.push_back({'S', GetID(), IDs(selected), IDs(targets)});
        return 0;
    }
    uint16_t CreateInterceptMission(const IDList* selected, const IDList* targets) override
    {
        orders_.push_back({'I', GetID(), IDs(selected), IDs(targets)});
        return 0;
    }

private:
    static std::vector<uint16_t> IDs(const IDList* list)
    {
        std::vector<uint16_t> ids;
        for (const IDNode* node = list != nullptr ? list->First() : nullptr; node != nullptr; node = node->GetNext())
            ids.push_back(node->GetKey());
        return ids;
    }

    std::vector<InterceptOrder>& orders_;
};
