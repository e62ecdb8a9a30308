// The game's six save records as the phone game declares them: classes, members, member
// order and member types. Built into an assembly named "Assembly-CSharp".
using System;
using System.Collections.Generic;

[Serializable]
public class SettingData {
    public bool sounds;
    public bool Vibration;
    public bool leftC;
}

[Serializable]
public class StarData {
    public List<int> Star = new List<int>();
}

[Serializable]
public class weapon {
    public string id;
    public bool checkBuy;
    public bool checkUse;
    public float damage;
    public float damageSkill;
}

[Serializable]
public class WeaponData {
    public List<weapon> W = new List<weapon>();
}

[Serializable]
public class skin {
    public int id;
    public int HP;
    public bool checkBuy;
    public bool checkUse;
}

[Serializable]
public class SkinData {
    public List<skin> W = new List<skin>();
}

[Serializable]
public class quest {
    public string id;
    public int number;
    public int nowDay;
    public bool CheckClaim;
    public bool CheckReceived;
}

[Serializable]
public class QuestData {
    public List<quest> Q = new List<quest>();
}

[Serializable]
public class power {
    public string id;
    public int number;
}

[Serializable]
public class PowerData {
    public List<power> P = new List<power>();
}
