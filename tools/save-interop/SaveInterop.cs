// Save files between the game and the .NET serializer.
//   write DIR       writes the six save files of a known progress into DIR, as the phone
//                   game's SaveSystem does (File.Create, BinaryFormatter.Serialize)
//   dump FILE...    reads each file with BinaryFormatter and prints "FILE<TAB>description";
//                   exits 1 when one cannot be read
// Descriptions are those of tools/nrbf-interop/Description.cs.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveInterop {
    static void Save(string dir, string name, object root) {
        using (var stream = File.Create(Path.Combine(dir, name))) new BinaryFormatter().Serialize(stream, root);
    }

    static void WriteProgress(string dir) {
        Directory.CreateDirectory(dir);
        Save(dir, "Setting.dat", new SettingData { sounds = false, Vibration = true, leftC = true });

        var star = new StarData();
        foreach (int s in new[] { 3, 0, 2, 1, 3, 2 }) star.Star.Add(s);
        Save(dir, "Star.dat", star);

        var weapons = new WeaponData();
        weapons.W.Add(new weapon { id = "01", checkBuy = true, checkUse = false, damage = 12.5f, damageSkill = 40f });
        weapons.W.Add(null);
        weapons.W.Add(new weapon { id = "02", checkBuy = true, checkUse = true, damage = 0.1f, damageSkill = -3.75f });
        weapons.W.Add(new weapon { id = "gone", checkBuy = true, checkUse = true, damage = 1f, damageSkill = 1f });
        Save(dir, "Weapon.dat", weapons);

        var skins = new SkinData();
        skins.W.Add(new skin { id = 1, HP = 110, checkBuy = true, checkUse = false });
        skins.W.Add(new skin { id = 7, HP = 135, checkBuy = true, checkUse = true });
        skins.W.Add(new skin { id = 99, HP = 1, checkBuy = true, checkUse = true });
        Save(dir, "Skin.dat", skins);

        var quests = new QuestData();
        quests.Q.Add(new quest { id = "win", number = 10, nowDay = 17, CheckClaim = true, CheckReceived = true });
        quests.Q.Add(new quest { id = null, number = 99, nowDay = 17, CheckClaim = true, CheckReceived = true });
        quests.Q.Add(new quest { id = "spin", number = 5, nowDay = 17, CheckClaim = true, CheckReceived = false });
        Save(dir, "Quest.dat", quests);

        var powers = new PowerData();
        powers.P.Add(new power { id = "03", number = 7 });
        powers.P.Add(new power { id = "x", number = 3 });
        powers.P.Add(new power { id = "05", number = 0 });
        Save(dir, "Power.dat", powers);
    }

    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "write") {
            WriteProgress(args[1]);
            return 0;
        }
        if (args.Length >= 2 && args[0] == "dump") {
            return Description.Dump(args, 1);
        }
        Console.Error.WriteLine("usage: Assembly-CSharp.exe write DIR | dump FILE...");
        return 2;
    }
}
