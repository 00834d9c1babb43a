#pragma once

namespace ZolvaTest {

// Counts the allocations through operator new made by the calling thread while an instance lives (the test
// binary replaces the global operator new and delete to do so). For proving that a real-time path allocates
// nothing. Instances do not nest.
class CAllocationCounter
{
public:
    CAllocationCounter();
    ~CAllocationCounter();

    CAllocationCounter(const CAllocationCounter&) = delete;
    CAllocationCounter& operator=(const CAllocationCounter&) = delete;

    int GetCount() const;
};

// Makes every nothrow allocation (new (std::nothrow)) of the calling thread fail while an instance lives, for
// proving how a caller handles an allocation failure. Instances do not nest.
class CNoThrowAllocationFailure
{
public:
    CNoThrowAllocationFailure();
    ~CNoThrowAllocationFailure();

    CNoThrowAllocationFailure(const CNoThrowAllocationFailure&) = delete;
    CNoThrowAllocationFailure& operator=(const CNoThrowAllocationFailure&) = delete;
};

} // namespace ZolvaTest
