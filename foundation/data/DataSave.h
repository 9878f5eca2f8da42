#pragma once
// Restores a variable when the scope ends, however it is left. A null variable is left alone.

class CDataSave {
public:
    explicit CDataSave(int* variable);
    explicit CDataSave(bool* variable);
    CDataSave(const CDataSave&) = delete;
    CDataSave& operator=(const CDataSave&) = delete;
    virtual ~CDataSave();

private:
    int* m_int = nullptr;
    int m_savedInt = 0;
    bool* m_bool = nullptr;
    bool m_savedBool = false;
};
