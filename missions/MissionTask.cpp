// MissionTask.cpp: the ordered insertion of a task into a mission's chain.
#include "missions/MissionTask.h"

bool InsertTaskInOrder(MissionTaskChain& chain, MissionTask* task)
{
    if (task == nullptr)
        return false;
    const uint16_t targetID = task->targetID;
    const uint16_t priority = task->priority;
    // Up to the first task of lower priority, the place found...
    MissionTask* t = chain.First();
    for (; t != nullptr && t->priority >= priority; t = t->GetNext()) {
        if (t->targetID == targetID)
            return false;
    }
    MissionTask* const before = t;
    // ...and past it, only a task on the same target is looked for.
    for (; t != nullptr; t = t->GetNext()) {
        if (t->targetID == targetID)
            return false;
    }
    if (before != nullptr)
        chain.InsertBefore(task, before);
    else
        chain.Append(task);
    return true;
}
